#pragma once

class QWidget;

// A read-only text view keeps Copy and Select All for its own selection, even where its window
// has shortcuts on those keys.
void keepCopyKeys(QWidget* view);
