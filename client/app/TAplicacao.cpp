#include "client/app/TAplicacao.h"

#include "client/app/TdmRecursos.h"
#include "client/app/TfrmPrincipal.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/IconesVORA.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TraducoesQt.h"

#include <memory>

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("VORA"));
    setOrganizationName(QStringLiteral("VA Redovizud"));
    setWindowIcon(IconesVORA::icone(IconesVORA::BandejaNormal));
    // Qt's own buttons and menus in Portuguese like the rest ("Sim", "Não", "Cancelar").
    TraducoesQt::instalar();
    // The program lives on in the tray when its windows are hidden; it ends only through
    // the main window's close with PodeFechar set.
    setQuitOnLastWindowClosed(false);
}

bool TAplicacao::notify(QObject* receptor, QEvent* e) {
    try {
        return QApplication::notify(receptor, e);
    } catch (...) {
        GuardaUI::mostrar(std::current_exception());
        return false;
    }
}

int TAplicacao::executar(int argc, char** argv) {
    TAplicacao app(argc, argv);
    int codigo = 0;
    std::unique_ptr<TdmRecursos> recursos;
    std::unique_ptr<TCM> conexao;
    std::unique_ptr<TfrmPrincipal> principal;
    try {
        recursos = std::make_unique<TdmRecursos>();
        conexao = std::make_unique<TCM>();
        CM = conexao.get();
        principal = std::make_unique<TfrmPrincipal>();
        // The notification pop-up, when this build has it.
        RegistroJanelas::criar(Janelas::PopUp, nullptr);
        principal->show();
        codigo = app.exec();
    } catch (...) {
        GuardaUI::mostrar(std::current_exception());
        codigo = 1;
    }
    if (QWidget* popup = RegistroJanelas::instancia(Janelas::PopUp)) delete popup;
    principal.reset();
    CM = nullptr;
    conexao.reset();
    recursos.reset();
    return codigo;
}
