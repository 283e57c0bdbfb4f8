#pragma once

#include <string_view>

class QLineEdit;

// Puts the bytes on the clipboard as text and pastes them into the field with the paste keys,
// over its selection or at its cursor.
void pasteInto(QLineEdit* field, std::string_view bytes);
