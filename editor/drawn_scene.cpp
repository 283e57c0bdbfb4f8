/*
 * Keeps the inputs and moving region of the last drawn scene and tells how much must be repainted
 * for the next.
 */
#include "editor/drawn_scene.h"

void DrawnScene::remember(const SceneInputs& inputs, const QRegion& moving)
{
    shown_ = Shown{inputs, moving};
}

void DrawnScene::forget()
{
    shown_.reset();
}

std::optional<QRegion> DrawnScene::damage(const SceneInputs& inputs, const QRegion& moving) const
{
    if (!shown_ || !(shown_->inputs == inputs))
        return std::nullopt;
    // The old place has to be restored and the new one drawn.
    return shown_->moving.united(moving);
}
