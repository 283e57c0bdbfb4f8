#pragma once

#include "output/map_import.h"

#include <optional>
#include <string>
#include <string_view>

// A page's import as bytes and back, to carry it out of the process that read the page.
std::string mapImportBytes(const std::optional<MapImport>& imported);

// Fails with "Stream read error" on bytes mapImportBytes did not make.
std::optional<MapImport> mapImportFromBytes(std::string_view bytes);
