#include "app/main_window/main_window.h"

#include "app/option_texts.h"
#include "app/options_dialog.h"
#include "app/settings_store.h"
#include "editor/picture_control.h"
#include "toolkit/colour_ref.h"
#include "toolkit/text_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>

namespace {

int styleIndexOf(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine:
        return 1;
    case Qt::DotLine:
        return 2;
    case Qt::DashDotLine:
        return 3;
    case Qt::DashDotDotLine:
        return 4;
    default:
        return 0;
    }
}

} // namespace

std::string TForm1::ReadSetting(std::string_view name)
{
    return SettingsStore(places.configFolder).read(name);
}

void TForm1::WriteSetting(std::string_view name, std::string_view text)
{
    SettingsStore(places.configFolder).write(name, text);
}

void TForm1::readDrawingOptions()
{
    foptions->cbtrans->setChecked(transparentFromText(ReadSetting("TRANSPARENT")));
    foptions->bg->setColour(colourFromRef(colourFromText(ReadSetting("BGCOLOR"), defaultBackground)));
    foptions->lc->setColour(colourFromRef(colourFromText(ReadSetting("LNCOLOR"), defaultLineColour)));
    foptions->ls->setCurrentIndex(lineStyleFromText(ReadSetting("LNSTYLE")));
}

void TForm1::SpeedButton2Click()
{
    const bool transparent = pic->transparent();
    const QColor background = sb->viewport()->palette().color(QPalette::Window);
    const QColor line = pic->bitmap().penColour();
    const int style = styleIndexOf(pic->bitmap().penStyle());
    foptions->cbtrans->setChecked(transparent);
    foptions->bg->setColour(background);
    foptions->lc->setColour(line);
    foptions->ls->setCurrentIndex(style);

    if (foptions->exec() == QDialog::Accepted) {
        WriteSetting("TRANSPARENT", transparentToText(foptions->cbtrans->isChecked()));
        WriteSetting("BGCOLOR", intToStr(colourToRef(foptions->bg->colour())));
        WriteSetting("LNCOLOR", intToStr(colourToRef(foptions->lc->colour())));
        WriteSetting("LNSTYLE", intToStr(foptions->ls->currentIndex()));
        ApplyDrawingOptions();
        RedrawAreas(0, 0);
        return;
    }
    // Cancelled choices take effect neither now nor at a later redraw.
    foptions->cbtrans->setChecked(transparent);
    foptions->bg->setColour(background);
    foptions->lc->setColour(line);
    foptions->ls->setCurrentIndex(style);
}
