/*
 * Reads a shape's line once, trying the drawing before the rewrite, and keeps the first failure as
 * text, from which the accessors throw a new AppError on each call.
 */
#include "editor/area_reading.h"

#include "toolkit/app_error.h"

AreaReading::AreaReading(ShapeKind kind, std::string_view line)
{
    const CoordinateReading reading = readCoordinates(line);
    try {
        outline_ = planOutline(kind, reading, 0, 0);
    } catch (const AppError& error) {
        failsIn_ = FailsIn::Drawing;
        failure_ = error.what();
        return;
    }
    if (kind == ShapeKind::Circ)
        return;
    try {
        checkRewriteItems(reading);
    } catch (const AppError& error) {
        failsIn_ = FailsIn::Rewrite;
        failure_ = error.what();
    }
}

const Outline& AreaReading::drawnOutline() const
{
    if (failsIn_ == FailsIn::Drawing)
        throw AppError(failure_);
    return outline_;
}

void AreaReading::checkRewrite() const
{
    // A failed drawing passes here without a throw; drawnOutline reports that one.
    if (failsIn_ == FailsIn::Rewrite)
        throw AppError(failure_);
}
