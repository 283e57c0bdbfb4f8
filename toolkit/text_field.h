#pragma once

#include <string>
#include <string_view>

class QLineEdit;

// Makes a single-line field: no length limit, and never a line break or NUL, which are
// dropped as they are typed or pasted (a pasted break would split the text it ends up in).
void makeSingleLineField(QLineEdit* field);

// Shows bytes in a field as UTF-8. While the field still shows them, bytesIn gives back
// exactly those bytes, also where they are no UTF-8; once the user changed the text, it gives
// back what the field shows, as UTF-8.
void showBytes(QLineEdit* field, std::string_view bytes);
std::string bytesIn(const QLineEdit* field);
