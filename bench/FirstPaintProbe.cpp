// FirstPaintProbe.cpp: an application-wide event filter that ends the run after the first paint.
#include "FirstPaintProbe.h"

#include <cstdio>

#include <QApplication>
#include <QTimer>

namespace {
class TFirstPaintFilter : public QObject {
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // Report once this paint and the ones queued with it are done.
            QTimer::singleShot(0, [] {
                std::printf("painted\n");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    bool FSeen{false};
};
}  // namespace

void WatchForFirstPaint()
{
    qApp->installEventFilter(new TFirstPaintFilter);
}
