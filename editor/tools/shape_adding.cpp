/*
 * Turns finished coordinates into a document entry, touching the document only once the properties
 * are answered, so a Cancel has no more than the preview to undo.
 */
#include "editor/tools/shape_adding.h"

#include "editor/area_map.h"
#include "editor/shape_kinds.h"

bool addAskedShape(ToolContext& context, ShapeKind kind, const std::string& coords)
{
    const std::optional<AreaFields> fields = context.askAreaProperties();
    if (!fields) {
        context.redraw();
        return false;
    }
    const ShapeKindNames& names = namesOf(kind);
    context.document().add(
        {std::string(names.kindWord), fields->name, buildAreaLine(names.shapeWord, coords, fields->url, fields->target)});
    return true;
}
