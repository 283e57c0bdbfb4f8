#include "app/main_window/main_window.h"

#include "app/settings_store.h"
#include "toolkit/pane_splitter.h"
#include "toolkit/text_rules.h"

namespace {

constexpr std::string_view geometryName = "Editor/WindowGeometry";
constexpr std::string_view lowerPaneName = "Editor/LowerPane";

} // namespace

// The window's place, size and maximized state and the lower pane's height, as the last run left
// them. A first start, or a value that cannot be read, keeps the window's own layout.
void TForm1::restoreWindowPlace()
{
    std::string geometry;
    std::string lowerPane;
    try {
        const StoredSettings stored = SettingsStore(places.configFolder).readAll();
        geometry = stored.read(geometryName);
        lowerPane = stored.read(lowerPaneName);
    } catch (const std::exception&) {
        return;
    }
    if (!geometry.empty())
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
    std::int32_t height = 0;
    if (tryStrToInt(lowerPane, height) && height > 0)
        Splitter1->setLowerPaneHeight(height);
}

// Only not remembered when the store cannot be written.
void TForm1::rememberWindowPlace()
{
    const QList<int> heights = Splitter1->sizes();
    try {
        SettingsStore(places.configFolder)
            .write({{std::string(geometryName), saveGeometry().toBase64().toStdString()},
                    {std::string(lowerPaneName), intToStr(heights.value(1))}});
    } catch (const std::exception&) {
    }
}
