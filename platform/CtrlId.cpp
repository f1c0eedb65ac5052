/*
 * Keeps a control's numeric id as a Qt dynamic property. Controls are found by id with a
 * breadth-first walk of the widget tree, so a match nearer the root wins over a deeper one.
 */
#include "platform/CtrlId.h"

#include <QList>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

constexpr char kCtrlIdProperty[] = "ctrlId";

// Reads the id; false when the widget carries none.
bool ReadCtrlId(const QWidget& control, int& id)
{
    bool ok = false;
    // toInt sets ok to false when the property is absent or not a number, which is how "no id" is
    // told apart from id 0.
    id = control.property(kCtrlIdProperty).toInt(&ok);
    return ok;
}

}  // namespace

void SetCtrlId(QWidget* control, int id)
{
    if (control != nullptr)
        control->setProperty(kCtrlIdProperty, id);
}

int GetCtrlId(const QWidget* control)
{
    int id = 0;
    return (control != nullptr && ReadCtrlId(*control, id)) ? id : -1;
}

QWidget* FindCtrl(const QWidget* root, int id)
{
    if (root == nullptr)
        return nullptr;
    QList<QWidget*> level = root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    while (!level.isEmpty()) {
        QList<QWidget*> next;
        for (QWidget* widget : level) {
            int widgetId = 0;
            if (ReadCtrlId(*widget, widgetId) && widgetId == id)
                return widget;
            next += widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        }
        level = std::move(next);
    }
    return nullptr;
}
