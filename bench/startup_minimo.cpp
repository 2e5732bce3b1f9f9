// The yardstick of the start-up benchmark: a Qt Widgets program that shows one small dialog,
// reports it and ends, as VORA does with VORA_SAIR_NO_LOGIN set.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog d;
    d.setWindowTitle("VORA");
    auto* v = new QVBoxLayout(&d);
    v->addWidget(new QLabel("Usuário"));
    v->addWidget(new QLineEdit);
    d.show();
    QTimer::singleShot(0, &d, [] {
        std::fputs("minimo: dialog\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
