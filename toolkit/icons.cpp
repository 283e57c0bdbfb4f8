#include "toolkit/icons.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap renderedPicture(const char* name, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QString(":/pictures/%1.svg").arg(name));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QIcon toolIcon(const char* name)
{
    return QIcon(renderedPicture(name, QSize(24, 24)));
}
