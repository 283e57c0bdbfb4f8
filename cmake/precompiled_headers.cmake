# Qt's and GoogleTest's headers are most of what a source file of ours costs to compile. Each
# target of many files that include them reads the ones its layer uses from one precompiled
# header instead of parsing them again for every file; for the smaller libraries making the
# header costs more than it saves.
set(ARVELLE_PCH_CORE <algorithm> <cstdint> <functional> <memory> <optional> <string> <string_view> <vector>
  <QByteArray> <QObject> <QString> <QStringList>)
set(ARVELLE_PCH_PICTURES ${ARVELLE_PCH_CORE} <QColor> <QImage> <QPainter>)
set(ARVELLE_PCH_WIDGETS ${ARVELLE_PCH_PICTURES} <QAction> <QApplication> <QComboBox> <QDialog> <QFileDialog> <QLabel>
  <QLineEdit> <QListWidget> <QMainWindow> <QMenu> <QPlainTextEdit> <QPushButton> <QScrollArea> <QTimer>
  <QToolButton> <QWidget>)

# arvelle_precompile(target LAYER [headers...]): LAYER is CORE, PICTURES or WIDGETS.
function(arvelle_precompile target layer)
  target_precompile_headers(${target} PRIVATE ${ARVELLE_PCH_${layer}} ${ARGN})
endfunction()
