#pragma once

#include <QString>

class QPlainTextEdit;

// The text of a text box, every character as it was shown or typed and its lines ended by
// "\n". The box's own plain text turns a no-break space into a space, which would change the
// bytes a line gives back.
QString textOfBox(const QPlainTextEdit& box);
