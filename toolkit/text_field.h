#pragma once

#include <string>
#include <string_view>

class QLineEdit;

// Makes a single-line field: no length limit, and never a line break or NUL, which are
// dropped as they are typed or pasted (a pasted break would split the text it ends up in).
void makeSingleLineField(QLineEdit* field);

// Shows bytes in a field as displayText shows them. bytesIn gives back what the field holds:
// the start and end of the text that the user left alone with the bytes they came from, also
// where they are no UTF-8, and what the user typed between them as UTF-8.
void showBytes(QLineEdit* field, std::string_view bytes);
std::string bytesIn(const QLineEdit* field);
