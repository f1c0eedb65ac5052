#include "pages/HeldValue.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"

#include <QMetaObject>
#include <QObject>

void KeepHeldValue(QObject* context, const CNumSpin& spin, int stored, std::function<void(int)> store)
{
    const int held = spin.HeldToRange(stored);
    if (held == stored || !store)
        return;
    QMetaObject::invokeMethod(context, [held, store = std::move(store)] { store(held); }, Qt::QueuedConnection);
}
