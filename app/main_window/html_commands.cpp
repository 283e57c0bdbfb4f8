#include "app/main_window/main_window.h"

#include "output/html_code_dialog.h"
#include "toolkit/text_field.h"

#include <QLineEdit>

void TForm1::SpeedButton4Click()
{
    showBytes(fhtml->nam, imageName);
    fhtml->imageSrc = imageFileName;
    fhtml->exec();
}
