#pragma once

#include <string>
#include <string_view>

// The file that an img's src names, for a page kept at pagePath (a byte path): a relative
// address is taken from the page's folder, its query and fragment dropped and its %-escapes
// decoded. Empty for an address with a scheme, one from the site's root, one holding NUL, or
// none at all.
std::string picturePathBeside(std::string_view pagePath, std::string_view src);
