#pragma once

// Answering the modal dialogs that the code under test opens.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace wdx::test {

// Calls answer with the next modal dialog once it is shown, from the
// dialog's own event loop.
inline void answerNextDialog(std::function<void(QWidget& dialog)> answer) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

} // namespace wdx::test
