#pragma once

#include "client/widgets/TDialogoVORA.h"

#include <string>

class QPlainTextEdit;
class QPushButton;

// Asks which system holds the most correct company registrations: it becomes the base system of
// the synchronisation window, the source of its initial synchronisations.
//
//   TfrmSelecionarSistema d(this);
//   d.exec();
//   if (!d.sistemaEscolhido().empty()) ...
class TfrmSelecionarSistema : public TDialogoVORA {
    Q_OBJECT
public:
    explicit TfrmSelecionarSistema(QWidget* owner = nullptr);
    ~TfrmSelecionarSistema() override;

    // "KORA", "LUVE" or "TANE"; empty when the dialog was closed without a choice.
    const std::string& sistemaEscolhido() const { return fSistema; }

    QPlainTextEdit* mTexto = nullptr;
    QPushButton* btnKORA = nullptr;
    QPushButton* btnLUVE = nullptr;
    QPushButton* btnTANE = nullptr;

private:
    void escolher(const QString& sistema);

    std::string fSistema;
};
