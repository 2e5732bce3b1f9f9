/*
 * Fills the database with a reproducible demo set inside one transaction: permissions, groups and
 * two users, then 36 messages for each of two users and 83 log entries, all timed backwards from
 * the server clock. Every random choice comes from one generator seeded by demo_seed. The same
 * seed and clock therefore give the same rows, as long as the draws keep their order.
 */
#include "backend/DadosDemo.h"

#include <random>

#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Transacao.h"
#include "backend/cadastro/TRepositorioCadastros.h"
#include "backend/log/TRepositorioLog.h"
#include "backend/mensagens/TRepositorioMensagens.h"

namespace {

// Template of a message: tipo, title and body are copied unchanged into each NovaMensagem.
struct Modelo {
    int32_t tipo;
    const char* titulo;
    const char* corpo;
};

// Two or more of every type; bodies with line breaks, braces and backslashes.
const Modelo modelos[] = {
    {10001, "Tarefa interrompida",
     "A tarefa 'Backup diário KORA' foi interrompida pelo encerramento do Servidor VORA."},
    {10001, "Interrupção da integração", "Integração interrompida na empresa {1}.\nReinicie a rotina."},
    {10002, "Falha no backup", "Não foi possível gravar em D:\\BACKUP\\.\nEspaço insuficiente."},
    {10002, "Erro na apuração", "Registro C100 inválido:\n{\"campo\": 3}"},
    {10003, "Backup concluído",
     "Backup do sistema KORA gravado em 'D:\\BACKUP\\BKP_KORA.zip' (12 MB).\nBases: PRINCIPAL."},
    {10003, "Sincronização dos cadastros", "3 empresa(s) atualizadas.\nNenhuma falha."},
    {10004, "Informação fiscal", "Nova tabela de alíquotas disponível {2026}."},
    {10004, "Documentos recebidos", "5 documento(s) baixados para C:\\QZMARK\\KORA\\PRINCIPAL\\XML\\."},
    {10005, "Atualização disponível", "Versão 2.83 do sistema disponível.\nAtualize fora do expediente."},
    {10005, "Atualização aplicada", "O sistema foi atualizado para a versão 2.82."},
    {10006, "Pergunta do robô", "Deseja reprocessar a competência 11/2025?"},
    {10006, "Confirmação pendente", "Confirme a exclusão dos arquivos temporários {tmp}."},
    {10007, "Certificado vencendo", "O certificado digital da empresa vence em 10 dias."},
    {10007, "Erro no certificado", "Certificado A1 inválido:\nsenha incorreta em C:\\CERT\\empresa.pfx"},
    {10008, "Registro interno", "Mensagem de controle do robô."},
    {10008, "Controle de fila", "Fila de tarefas reorganizada."},
};

const int32_t sistemasMensagem[] = {10003, 10002, 10004, 10001, 10005, 10007};

const char* const empresas[][2] = {
    {"11444777000161", "Comércio Exemplo Ltda"},
    {"52998224725", "José da Silva"},
    {"45723174000110", "Indústria Modelo S.A."},
};

} // namespace

void DadosDemo::popular(Contexto& ctx) {
    // The seed defaults to 1. The int64 setting is cut to 32 bits, so seeds that differ only above
    // bit 31 give the same data.
    std::mt19937 aleatorio(static_cast<uint32_t>(ctx.config().inteiro("demo_seed", 1)));
    // Gives 0..n-1 by taking the next draw modulo n, so n must be positive.
    auto sorteio = [&](int n) { return static_cast<int>(aleatorio() % static_cast<uint32_t>(n)); };

    std::string hash;
    // Without a demo password, both users are created with an empty hash.
    if (auto senha = ctx.config().senha("demo")) hash = ctx.autenticador().hash().gerar(*senha);

    const auto agora = ctx.relogio().agora();
    Transacao t(ctx.banco());
    Conexao& con = t.conexao();

    std::vector<std::pair<int32_t, int32_t>> todos;
    // Every visible system receives the receive-messages attribute in the third permission.
    for (const auto& s : Catalogo::sistemas())
        if (s.visivel) todos.emplace_back(s.id, Catalogo::atributoReceberMensagens);
    TRepositorioCadastros cadastros(con);
    cadastros.gravarConcessoes(cadastros.inserirPermissao("Mensagens Fiscal e Folha", 10001),
                               {{10003, 10002}, {10002, 10002}});
    cadastros.gravarConcessoes(cadastros.inserirPermissao("Log do servidor", 10002), {{10007, 10003}});
    cadastros.gravarConcessoes(cadastros.inserirPermissao("Mensagens de todos os sistemas", 10003), todos);
    cadastros.gravarPermissoesDoGrupo(cadastros.inserirGrupo("Operadores", 10002), {10001});
    cadastros.gravarPermissoesDoGrupo(cadastros.inserirGrupo("Auditoria", 10003), {10002, 10003});
    const struct {
        int32_t id;
        const char* login;
        const char* nome;
        int32_t grupo;
    } usuarios[] = {{10004, "operador", "Operador de Demonstração", 10002},
                    {10005, "auditor", "Auditor de Demonstração", 10003}};
    // Each user is inserted with its fixed id and then given the default configuration.
    for (const auto& u : usuarios) {
        cadastros.inserirUsuario(u.login, u.nome, hash, u.grupo, u.id);
        cadastros.gravarConfiguracao(u.id, ConfiguracaoUsuario::padrao());
    }

    // 36 messages each over the last 30 days, oldest first so ids follow time.
    TRepositorioMensagens mensagens(con);
    for (int32_t usuario : {10001, 10004}) {
        std::vector<std::pair<std::chrono::system_clock::time_point, int>> plano;
        // Offsets reach at most 29 days plus 1439 minutes, so every message falls inside the last
        // 30 days.
        for (int i = 0; i < 36; ++i) {
            auto quando =
                agora - std::chrono::hours(24 * sorteio(30)) - std::chrono::minutes(sorteio(24 * 60));
            plano.emplace_back(quando, i);
        }
        // Pairs sort by time, then by i. Each i travels with its time, so the template chosen
        // depends on the draw order, not on the date.
        std::sort(plano.begin(), plano.end());
        for (auto [quando, i] : plano) {
            // With 16 templates, the 36 indices use every template twice and the first four a
            // third time.
            const Modelo& m = modelos[i % 16];
            NovaMensagem n;
            n.tipo = m.tipo;
            n.titulo = m.titulo;
            n.mensagem = m.corpo;
            n.sistemaDestino = sistemasMensagem[sorteio(6)];
            // The coin is drawn only when the destination is not 10007, which shifts every later
            // draw of the sequence.
            n.sistemaOrigem = n.sistemaDestino == 10007 ? 10007 : (sorteio(2) ? n.sistemaDestino : 10007);
            n.identificador = std::to_string(10101 + sorteio(6));
            // Every fourth message (i = 0, 4, ..., 32, nine in all) carries a company, a document
            // number in 1000..9999 and an operation in 10001..10007.
            if (i % 4 == 0) {
                const auto& e = empresas[sorteio(3)];
                n.cpfCnpj = e[0];
                n.nomeEmpresa = e[1];
                n.numeroDocumento = 1000 + sorteio(9000);
                n.operacao = 10001 + sorteio(7);
            }
            DataHora dh = DataHora::deLocal(quando);
            n.data = dh.isoData();
            n.hora = dh.isoHora();
            // i % 3 == 0 is viewed and notified, 1 is notified only, and 2 is neither, so a viewed
            // message is always notified.
            n.visualizada = i % 3 == 0;
            n.notificada = n.visualizada || i % 3 == 1;
            mensagens.entregar(ctx.relogio(), usuario, n);
        }
    }

    // 80 log entries over two days, plus debugging and hidden ones.
    const char* textos[] = {"Falha ao acessar a base FILIAL do sistema KORA.",
                            "Agendamento 'Backup diário KORA' não executado: servidor fora do ar.",
                            "Início da tarefa 10101 'Backup KORA PRINCIPAL' (Backup).",
                            "Fim da tarefa 10101 'Backup KORA PRINCIPAL': sucesso.",
                            "Base PRINCIPAL: 14 arquivo(s), 3,2 MB.",
                            "Início do agendamento 10002 'Backup diário KORA' (horário programado).",
                            "Fim do agendamento 10002 'Backup diário KORA': 1 de 1 tarefa(s) com sucesso."};
    TRepositorioLog log(con);
    int total = 83;
    // Entries 0..79 cycle through types 10001..10007 with the matching text; entries 80 and 81 are
    // 10999 debug lines, and entry 82 is 10008.
    for (int i = 0; i < total; ++i) {
        int32_t tipo = i < 80 ? 10001 + i % 7 : (i < 82 ? 10999 : 10008);
        std::string texto =
            i < 80 ? textos[i % 7] : (tipo == 10999 ? "Depuração: fila vazia." : "Controle interno.");
        // Entries are 35 minutes apart, oldest first: i = 0 is 83 * 35 = 2905 minutes (about 48 h)
        // ago, and i = 82 is 35 minutes ago.
        auto quando = agora - std::chrono::minutes((total - i) * 35);
        // The last two numbers are 1 + i/7 only within the listed type ranges, otherwise 0. For
        // example, i = 9 has type 10003 and gets 2 for both.
        log.inserir(DataHora::deLocal(quando).iso(), tipo, texto, std::nullopt,
                    tipo >= 10003 && tipo <= 10007 ? 1 + i / 7 : 0,
                    tipo >= 10003 && tipo <= 10005 ? 1 + i / 7 : 0);
    }
    // All rows went through t's connection and are confirmed together here.
    t.confirmar();
}
