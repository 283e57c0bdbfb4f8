/*
 * Answers what the picture's tools ask of the main window, mostly by passing the call on to the
 * form. The tools therefore work on the same map, selection and view as the menu commands. Longer
 * work goes through runAside, which waits in a box the user can cancel.
 */
#include "app/main_window/window_tools.h"

#include "app/main_window/cancellable_wait.h"
#include "app/main_window/editor_state.h"
#include "app/main_window/main_window.h"
#include "editor/area_properties_dialog.h"
#include "editor/picture_view.h"
#include "toolkit/aside_work.h"
#include "toolkit/text_field.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <chrono>
#include <memory>

AreaMap& WindowToolContext::document()
{
    return form_.d->map;
}

PictureView& WindowToolContext::view()
{
    return *form_.pic;
}

PointerPlacing& WindowToolContext::placing()
{
    return form_.d->tools->placing;
}

std::optional<AreaFields> WindowToolContext::askAreaProperties()
{
    Tfprop& dialog = *form_.fprop();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Empty fields in an accepted dialog still give a value; only a dialog that was not accepted
    // gives none.
    return AreaFields{bytesIn(dialog.nam), bytesIn(dialog.URL), bytesIn(dialog.target->lineEdit())};
}

int WindowToolContext::selectedShape() const
{
    return form_.selectedShape();
}

void WindowToolContext::selectShape(int index)
{
    form_.selectShape(index);
}

void WindowToolContext::redraw()
{
    // Without an offset here, one that the tool's own preview puts into the request is kept.
    form_.redrawScene(std::nullopt);
}

void WindowToolContext::deselect()
{
    form_.btnoneClick();
    form_.showTool();
    form_.setMoveMode(false);
}

void WindowToolContext::endMoveMode()
{
    form_.setMoveMode(false);
}

void WindowToolContext::showPosition(OutlinePoint at)
{
    form_.mp->setText(QString("(%1,%2)").arg(at.x).arg(at.y));
}

void WindowToolContext::showAreaMenu(QPoint at, bool onVertex, bool pointsToSpare)
{
    form_.RemovePoint1->setVisible(onVertex);
    form_.RemovePoint1->setEnabled(pointsToSpare);
    // The point comes in the view's coordinates, while popup expects screen ones.
    form_.PictureMenu1->popup(form_.pic->mapToGlobal(at));
}

bool WindowToolContext::runAside(const char* text, std::function<void(const std::atomic_bool& stop)> work)
{
    // Owned by the work too, which a Cancel leaves running to its end.
    const auto stop = std::make_shared<std::atomic_bool>(false);
    // The box comes sooner than for a file: a tool's work holds up the very next click.
    constexpr std::chrono::milliseconds quiet(100);
    const bool finished = waitCancellably(
        &form_, text,
        [&] {
            // Nothing here is captured by reference, as this function may have returned while the
            // work goes on. Whatever the work itself refers to must live as long.
            workAside<bool>([work = std::move(work), stop] {
                work(*stop);
                return true;
            });
        },
        quiet);
    // Only a request: the work ends early if it looks at the flag, and nothing stops it by force.
    // The caller learns of the Cancel from the false returned.
    if (!finished)
        *stop = true;
    return finished;
}
