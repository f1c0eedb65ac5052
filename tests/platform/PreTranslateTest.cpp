// Presses bound for a window pass through the lookers of that window and
// its parents, nearest first, until one consumes them; windows added later
// are covered too.
#include "platform/PreTranslate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Looker : public QWidget, public PreTranslateWindow {
public:
    Looker(std::string name, std::vector<std::string>& log, QWidget* parent = nullptr)
        : QWidget(parent), m_name(std::move(name)), m_log(log)
    {
    }
    int consumeKey = 0;

    bool PreTranslateMessage(QWidget* target, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        m_log.push_back(m_name + ":" + target->objectName().toStdString());
        return static_cast<QKeyEvent*>(event)->key() == consumeKey;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(PreTranslate, NearestLookerFirstUntilOneConsumes)
{
    std::vector<std::string> log;
    Looker page("page", log);
    EnablePreTranslate(&page);
    auto* strip = new Looker("strip", log, &page); // added after: covered as it arrives
    auto* edit = new QLineEdit(strip);
    edit->setObjectName(QStringLiteral("edit"));
    strip->consumeKey = Qt::Key_Return;

    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(log, (std::vector<std::string>{"strip:edit", "page:edit"}));
    EXPECT_EQ(edit->text(), QStringLiteral("a")) << "not consumed: the edit gets the key";

    log.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"strip:edit"})) << "consumed by the strip";

    // A key the edit ignores travels on to its parents; the walk is not run again.
    page.show();
    QApplication::setActiveWindow(&page);
    edit->setFocus();
    strip->consumeKey = 0;
    log.clear();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"strip:edit", "page:edit"}));
}

} // namespace
