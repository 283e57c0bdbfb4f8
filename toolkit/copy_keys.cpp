/*
 * Accepting a ShortcutOverride event tells Qt that the view wants the key itself, so it arrives as
 * an ordinary key press instead of setting off the shortcut.
 */
#include "toolkit/copy_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

class CopyKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy))
                event->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepCopyKeys(QWidget* view)
{
    // The view is the filter's parent and deletes it.
    view->installEventFilter(new CopyKeys(view));
}
