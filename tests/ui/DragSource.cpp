// kalvitone-drag-source FILE: a small window titled "Drag source" that starts a drag of FILE
// (as a file URL, the way file managers offer files) when the mouse is pressed on it and moved.
// The end-to-end test drives it with xdotool to drop a file on the program's window through
// the display's real drag-and-drop protocol.

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

class DragSource final : public QWidget {
public:
    explicit DragSource(QString path) : path_(std::move(path))
    {
        setWindowTitle(QStringLiteral("Drag source"));
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || dragging_)
            return;
        dragging_ = true;
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(QFileInfo(path_).absoluteFilePath())});
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction result = drag->exec(Qt::CopyAction);
        std::printf("%s\n", result == Qt::CopyAction ? "dropped" : "refused");
        std::fflush(stdout);
        dragging_ = false;
    }

private:
    QString path_;
    bool dragging_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kalvitone-drag-source FILE\n");
        return 2;
    }
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.setGeometry(800, 20, 200, 120);
    source.show();
    return application.exec();
}
