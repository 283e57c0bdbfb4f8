#pragma once

class QWidget;

// A read-only text view keeps Copy for its own selection, even where its window has a shortcut
// on that key.
void keepCopyKeys(QWidget* view);
