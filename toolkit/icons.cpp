/*
 * Builds an icon's resource path from its name: "open" gives ":/pictures/open.svg".
 */
#include "toolkit/icons.h"

#include <QString>

QIcon pictureIcon(const char* name)
{
    return QIcon(QString(":/pictures/%1.svg").arg(name));
}
