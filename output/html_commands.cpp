/*
 * Sets the dialog's map name and picture source, then runs it.
 */
#include "app/Unit1.h"

#include "app/display_text.h"
#include "output/uhtml.h"

#include <QLineEdit>

void TForm1::SpeedButton4Click()
{
    fhtml->nam->setText(displayText(imageName));
    fhtml->imageSrc = imageFileName;
    fhtml->exec();
}
