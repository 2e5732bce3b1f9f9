#include "client/widgets/IShellVORA.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// Without a main window every window is a top-level of its own.
class ShellAvulso final : public IShellVORA {
public:
    void definirTitulo(const QString&) override {}
    void mostrarFilha(QWidget* janela) override {
        if (!janela) return;
        janela->show();
        janela->raise();
    }
    bool fecharFilha(QWidget* janela) override {
        if (!janela) return true;
        // When the close is refused, the window stays alive and the caller gets false; only an
        // accepted close schedules the deletion.
        if (!janela->close()) return false;
        janela->deleteLater();
        return true;
    }
    void restaurarMenu() override {}
    void restaurar() override {}
    void sair() override { QCoreApplication::quit(); }
};

ShellAvulso avulso;
IShellVORA* shellInstalado = nullptr;
void (*relatorioJanelaAtiva)(QWidget*, const std::string&) = nullptr;

} // namespace

IShellVORA& IShellVORA::atual() {
    return shellInstalado ? *shellInstalado : avulso;
}

void IShellVORA::instalar(IShellVORA* s) {
    shellInstalado = s;
}

void IShellVORA::janelaAtiva(QWidget* janela, const std::string& titulo) {
    if (relatorioJanelaAtiva)
        relatorioJanelaAtiva(janela, titulo);
    else
        atual().definirTitulo(QStringLiteral("VORA - ") + QString::fromStdString(titulo));
}

void IShellVORA::definirRelatorioJanelaAtiva(void (*relatorio)(QWidget*, const std::string&)) {
    relatorioJanelaAtiva = relatorio;
}
