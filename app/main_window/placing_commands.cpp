/*
 * Carries the placing settings between the stored texts, the tools, the picture's grid and the
 * menu's check marks. A menu handler copies the settings in force, changes one value and hands the
 * copy to changePlacing, which applies it and then writes its texts. The reading at start-up goes
 * through applyPlacing alone, so it writes nothing back.
 */
#include "app/main_window/main_window.h"

#include "app/grid_settings_dialog.h"
#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "app/placing_settings.h"
#include "editor/picture_view.h"

#include <QAction>

void TForm1::readPlacingSettings()
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no argument.
    applyPlacing(::readPlacingSettings([this](std::string_view name) { return readEditorSetting(name); }));
}

void TForm1::applyPlacing(const PlacingSettings& settings)
{
    d->placing = settings;
    d->tools->placing.setRules(settings.rules);
    // A hidden grid reaches the view as no grid at all, while the rules given to the tools above
    // still carry its size and the snapping choice.
    pic->setGrid(settings.showGrid ? std::optional(settings.rules.grid) : std::nullopt);
    ShowGrid1->setChecked(settings.showGrid);
    SnapToGrid1->setChecked(settings.rules.toGrid);
    SnapToAreas1->setChecked(settings.rules.toAreas);
}

void TForm1::changePlacing(const PlacingSettings& settings)
{
    applyPlacing(settings);
    for (const auto& [name, text] : placingSettingTexts(settings))
        writeEditorSetting(name, text);
}

void TForm1::ShowGrid1Click()
{
    PlacingSettings settings = d->placing;
    settings.showGrid = ShowGrid1->isChecked();
    changePlacing(settings);
}

void TForm1::SnapToGrid1Click()
{
    PlacingSettings settings = d->placing;
    settings.rules.toGrid = SnapToGrid1->isChecked();
    changePlacing(settings);
}

void TForm1::SnapToAreas1Click()
{
    PlacingSettings settings = d->placing;
    settings.rules.toAreas = SnapToAreas1->isChecked();
    changePlacing(settings);
}

void TForm1::GridSettings1Click()
{
    GridSettingsDialog dialog(this);
    dialog.showGrid(d->placing.rules.grid);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PlacingSettings settings = d->placing;
    settings.rules.grid = dialog.grid();
    changePlacing(settings);
}
