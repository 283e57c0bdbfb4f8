#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/option_texts.h"
#include "app/options_dialog.h"
#include "app/settings_store.h"
#include "editor/picture_view.h"
#include "toolkit/text_rules.h"

#include <QScrollArea>

std::string TForm1::ReadSetting(std::string_view name)
{
    return SettingsStore(places.configFolder).read(name);
}

void TForm1::WriteSetting(std::string_view name, std::string_view text)
{
    SettingsStore(places.configFolder).write(name, text);
}

// One option after the other: a value that cannot be read stops the reading there, and the
// options not yet read keep what they held.
void TForm1::readDrawingOptions()
{
    DrawingOptions& options = d->options;
    options.transparent = transparentFromText(ReadSetting("TRANSPARENT"));
    options.background = colourFromRef(colourFromText(ReadSetting("BGCOLOR"), defaultBackground));
    options.lineColour = colourFromRef(colourFromText(ReadSetting("LNCOLOR"), defaultLineColour));
    options.lineStyle = lineStyleFromText(ReadSetting("LNSTYLE"));
}

void TForm1::SpeedButton2Click()
{
    // The dialog shows what the display shows: a pen left solid for want of a style shows
    // as "Solid".
    foptions->showOptions({pic->transparent(), sb->viewport()->palette().color(QPalette::Window),
                           pic->penColour(), lineStyleIndexOf(pic->penStyle())});
    if (foptions->exec() != QDialog::Accepted)
        return;
    const DrawingOptions chosen = foptions->options();
    WriteSetting("TRANSPARENT", transparentToText(chosen.transparent));
    WriteSetting("BGCOLOR", intToStr(colourToRef(chosen.background)));
    WriteSetting("LNCOLOR", intToStr(colourToRef(chosen.lineColour)));
    WriteSetting("LNSTYLE", intToStr(chosen.lineStyle));
    d->options = chosen;
    layPictureOnBackground();
    ApplyDrawingOptions();
    showSelection();
    RedrawAreas(0, 0);
}
