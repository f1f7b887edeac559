// FirstPaintProbe.cpp: an application-wide event filter that ends the run after the first frame.
#include "FirstPaintProbe.h"

#include <cstdio>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "FramePixels.h"

namespace {

class TFirstPaintFilter : public QObject {
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && FWindow == nullptr && Watched->isWidgetType()) {
            FWindow = static_cast<QWidget*>(Watched)->window();
            // Report once this paint and the ones queued with it are done and shown.
            QTimer::singleShot(0, [this] { Report(); });
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    void Report()
    {
        std::printf("painted\n");
        std::fflush(stdout);
        std::printf("peak-kib %ld\n", PeakResidentKib());
        if (FWindow) {
            long Differing = DifferingPixels(FWindow);
            if (Differing == 0)
                std::printf("finished\n");
            else
                std::printf("unfinished %ld pixels differ\n", Differing);
        }
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QPointer<QWidget> FWindow;
};

}  // namespace

void WatchForFirstPaint()
{
    qApp->installEventFilter(new TFirstPaintFilter);
}
