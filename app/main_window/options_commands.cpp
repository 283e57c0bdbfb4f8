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

// The store is read once; then one option after the other: a value that cannot be read stops
// the reading there, and the options not yet read keep what they held.
void TForm1::readDrawingOptions()
{
    const StoredSettings stored = SettingsStore(places.configFolder).readAll();
    DrawingOptions& options = d->options;
    options.transparent = transparentFromText(stored.read("TRANSPARENT"));
    options.background = colourFromRef(colourFromText(stored.read("BGCOLOR"), defaultBackground));
    options.lineColour = colourFromRef(colourFromText(stored.read("LNCOLOR"), defaultLineColour));
    options.lineStyle = lineStyleFromText(stored.read("LNSTYLE"));
}

void TForm1::SpeedButton2Click()
{
    // The dialog shows what the display shows: a pen left solid for want of a style shows
    // as "Solid".
    foptions()->showOptions({pic->transparent(), sb->viewport()->palette().color(QPalette::Window),
                           pic->penColour(), lineStyleIndexOf(pic->penStyle())});
    if (foptions()->exec() != QDialog::Accepted)
        return;
    const DrawingOptions chosen = foptions()->options();
    SettingsStore(places.configFolder)
        .write({{"TRANSPARENT", transparentToText(chosen.transparent)},
                {"BGCOLOR", intToStr(colourToRef(chosen.background))},
                {"LNCOLOR", intToStr(colourToRef(chosen.lineColour))},
                {"LNSTYLE", intToStr(chosen.lineStyle)}});
    d->options = chosen;
    layPictureOnBackground();
    ApplyDrawingOptions();
    showSelection();
    RedrawAreas(0, 0);
}
