#pragma once

#include <QDialog>
#include <QString>

// Base of the program's modal dialogs: it sets the object name, caption and font, makes the
// dialog modal, and centres it when it is shown (on the screen, on the window it was opened
// from, or where Qt places a dialog); then runs FormShow under the UI guard, once per show of
// its own.
class TDialogoVORA : public QDialog {
    Q_OBJECT
public:
    // Padrao: Qt's own placement (over the window it was opened from), the dialog is not moved.
    enum class Centro { Tela, JanelaDona, Padrao };

    TDialogoVORA(QWidget* owner, const char* nome, const QString& titulo, Centro centro = Centro::Tela);

protected:
    // What the dialog reads or shows once it is on screen.
    virtual void FormShow() {}

    void showEvent(QShowEvent* e) override;

private:
    Centro fCentro;
};
