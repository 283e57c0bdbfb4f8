#pragma once

#include <QString>

#include <string>

// The bytes of a path that Qt gives as text. Qt shows a name that is no UTF-8 with
// replacement characters and cannot turn it back into its bytes, so each part of the path
// that does not exist as written is looked for on the disk among the names that show the
// same. A path that names nothing yet (a file about to be saved) is written as UTF-8.
std::string bytePathOf(const QString& path);

// The name after the last "/" of a byte path, and a name less its extension (from its last
// "."). Split as bytes: a name that is no UTF-8 has no text form that keeps it.
std::string fileNameOf(const std::string& bytePath);
std::string withoutExtension(const std::string& fileName);
