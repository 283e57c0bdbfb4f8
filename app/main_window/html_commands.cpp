#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "output/html_code_dialog.h"
#include "toolkit/text_field.h"

#include <QLineEdit>

void TForm1::SpeedButton4Click()
{
    showBytes(fhtml->nam, d->imageName);
    fhtml->imageSrc = d->imageFileName;
    fhtml->areaLines = d->map.shapes().lines();
    fhtml->exec();
}
