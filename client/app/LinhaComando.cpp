/*
 * Answers the informational flags before any application object exists, writing to the given
 * stream so that no display is needed. Only the first recognised flag counts, and every other
 * argument is ignored here.
 */
#include "client/app/LinhaComando.h"

#include "client/app/Versao.h"

#include <string_view>

std::optional<int> LinhaComando::tratar(int argc, char** argv, std::ostream& saida) {
    for (int i = 1; i < argc; ++i) {
        // Scans argv[1] to argv[argc-1] in order; argv[0], the program path, is skipped.
        const std::string_view a = argv[i];
        if (a == "--version") {
            saida << "VORA " << VERSAO << '\n';
            return 0;
        }
        if (a == "--help" || a == "-h") {
            saida << "uso: VORA [minimizado]\n"
                     "     VORA --help | --version\n"
                     "Cliente do servidor VORA de automação de tarefas e mensagens.\n\n"
                     "  minimizado   depois do login, vai direto para a bandeja\n"
                     "  --help       mostra esta ajuda\n"
                     "  --version    mostra a versão\n\n"
                     "Servidor, porta, usuário e \"Lembrar\" ficam em\n"
                     "~/.config/VA Redovizud/ZeradovVORA.conf. As opções do Qt (-platform, -style...)\n"
                     "também valem.\n"
                     "Códigos de saída: 0 fim normal (Sair, \"&Fechar\" ou login fechado); 1 falha ao\n"
                     "iniciar.\n";
            return 0;
        }
    }
    // No informational flag was found, so the caller goes on with the normal start and the
    // arguments stay intact.
    return std::nullopt;
}
