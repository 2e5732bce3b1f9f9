/*
 * Fills a systems folder with sample bases drawn from one seed, then adds optional folders and
 * configuration files, and prepares two drive roots with a backup folder and two test scripts. The
 * same seed gives the same records: Sorteio wraps std::mt19937, the base lists sit in std::map,
 * and siglas() fixes the system order. gerarBases keeps one open TBaseEmpresas per base inside a
 * transaction while writing, then commits and closes all of them before writing other files.
 */
#include "backend/sistemas/TGeradorDemo.h"

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TInscricaoFederal.h"
#include "backend/sistemas/TSistemasIrmaos.h"

namespace fs = std::filesystem;

namespace {
// ate(n) yields 0 to n-1, and n must not be zero. chance(30) is true for draws 0 to 29, that is 30
// of 100.
class Sorteio {
public:
    explicit Sorteio(uint32_t s) : g_(s) {}
    uint32_t ate(uint32_t n) { return static_cast<uint32_t>(g_() % n); } // portable, unlike distributions
    bool chance(int porcento) { return ate(100) < static_cast<uint32_t>(porcento); }
    std::string digitos(int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + ate(10));
        return s;
    }

private:
    std::mt19937 g_;
};

// The draws below use literal sizes (20, 8, 8, 5, 6) that must match these arrays.
const char* kNomes[] = {"Alfa",      "Beta",    "Cedro",     "Delta",      "Esteio",  "Farol",     "Granito",
                        "Horizonte", "Ipê",     "Jacarandá", "Lótus",      "Mirante", "Nascente",  "Orvalho",
                        "Pinheiro",  "Quartzo", "Rio Claro", "Serra Azul", "Timbó",   "Vale Verde"};
const char* kRamos[] = {"Comércio",  "Serviços",    "Indústria",   "Transportes",
                        "Alimentos", "Consultoria", "Construções", "Tecnologia"};
const char* kRuas[] = {"das Flores", "XV de Novembro", "Sete de Setembro", "Brasil",
                       "Beira Mar",  "dos Ipês",       "Santos Dumont",    "Getúlio Vargas"};
const char* kCidades[][3] = {{"Florianópolis", "4205407", "SC"},
                             {"Joinville", "4209102", "SC"},
                             {"Blumenau", "4202404", "SC"},
                             {"Curitiba", "4106902", "PR"},
                             {"Porto Alegre", "4314902", "RS"}};
const char* kBairros[] = {"Centro", "Trindade", "Itacorubi", "Estreito", "Coqueiros", "Garcia"};

struct Local {
    std::string sigla, base;
};
} // namespace

TGeradorDemo::Resumo TGeradorDemo::gerarBases(const fs::path& raizSistemas, uint32_t semente) {
    Sorteio rnd(semente);
    TSistemasIrmaos irmaos(raizSistemas);
    const std::map<std::string, std::vector<std::string>> bases = {
        {"KORA", {"PRINCIPAL", "FILIAL"}},
        {"LUVE", {"PRINCIPAL", "DEPARTAMENTO_PESSOAL"}},
        {"TANE", {"PRINCIPAL", "CONTABIL2"}},
        {"WEXO", {"PRINCIPAL"}},
        {"MIRO", {"ESCRITORIO"}}};
    const std::map<std::string, int> presenca = {
        {"KORA", 80}, {"LUVE", 60}, {"TANE", 70}, {"WEXO", 30}, {"MIRO", 50}};

    std::map<std::string, std::unique_ptr<TBaseEmpresas>> arquivos;
    // Each base is first created on disk, because arquivoBase only accepts an existing
    // base.sqlite. It is then opened and given BEGIN IMMEDIATE, so its many inserts commit once.
    for (auto& [s, bs] : bases)
        for (auto& b : bs) {
            irmaos.criarBase(s, b);
            arquivos[s + "/" + b] = std::make_unique<TBaseEmpresas>(irmaos.arquivoBase(s, b));
            arquivos[s + "/" + b]->iniciar();
        }

    Resumo r;
    std::set<std::string> usados;
    // Numbers 0 to 299 are CNPJs built from eight random digits plus 0001. Numbers 300 to 319 are
    // CPFs built from nine random digits.
    for (int n = 0; n < 320; ++n) {
        bool cpf = n >= 300;
        std::string num;
        // A number is redrawn while it repeats an earlier one or fails validation. For example, a
        // CPF base of nine equal digits completes to eleven equal digits, which cpfValido rejects.
        do {
            num = cpf ? TInscricaoFederal::completarCpf(rnd.digitos(9))
                      : TInscricaoFederal::completarCnpj(rnd.digitos(8) + "0001");
        } while (usados.count(num) ||
                 !(cpf ? TInscricaoFederal::cpfValido(num) : TInscricaoFederal::cnpjValido(num)));
        usados.insert(num);
        ++r.inscricoes;

        TRegistroEmpresa reg;
        std::string nome = std::string(kNomes[rnd.ate(20)]) + " " + kRamos[rnd.ate(8)];
        if (cpf)
            nome = std::string("Profissional ") + kNomes[rnd.ate(20)] + " " + std::to_string(n);
        else
            nome += " Ltda " + std::to_string(n);
        auto cid = kCidades[rnd.ate(5)];
        reg.setValor("inscricaoFederal", num);
        reg.setValor("inscricaoEstadual", cpf ? "" : rnd.digitos(9));
        reg.setValor("inscricaoMunicipal", rnd.digitos(7));
        reg.setValor("nome", nome.substr(0, 70));
        reg.setValor("nomeExtenso", (nome + " de " + cid[0]).substr(0, 80));
        reg.setValor("nomeFantasia", std::string(kNomes[rnd.ate(20)]));
        reg.setValor("logradouro", "Rua");
        reg.setValor("endereco", kRuas[rnd.ate(8)]);
        reg.setValor("numero", std::to_string(1 + rnd.ate(2000)));
        reg.setValor("complemento", rnd.chance(30) ? "Sala " + std::to_string(1 + rnd.ate(300)) : "");
        reg.setValor("bairro", kBairros[rnd.ate(6)]);
        reg.setValor("cep", "88" + rnd.digitos(6));
        reg.setValor("codigoIbge", cid[1]);
        reg.setValor("codigoFederal", rnd.digitos(4));
        reg.setValor("cidade", cid[0]);
        reg.setValor("estado", cid[2]);
        reg.setValor("telefone", "48" + rnd.digitos(8));
        reg.setValor("email", "contato" + std::to_string(n) + "@exemplo.com.br");
        reg.setValor("web", "www.exemplo" + std::to_string(n) + ".com.br");
        // Offsets of 0 to 8 years, 0 to 11 months and 0 to 27 days on a YYYYMMDD integer keep
        // month and day in range, so every value is a real calendar day.
        reg.setValor("dataAlteracaoOrgaoRegistro",
                     std::to_string(20150101 + rnd.ate(9) * 10000 + rnd.ate(12) * 100 + rnd.ate(28)));
        reg.setValor("inscricaoOrgaoRegistro", rnd.digitos(11));
        reg.setValor("tipoOrgaoRegistro", std::to_string(cpf ? 2 : rnd.ate(2)));
        reg.setValor("chancelaOrgaoRegistro", rnd.digitos(10));
        reg.setValor("protocoloOrgaoRegistro", rnd.digitos(12));
        reg.setValor("dataBaixa", "0");

        // Each system holds the number according to its presence percentage, in one random base.
        // With a 6 percent chance, a system with several bases also gets it in the next base
        // (wrapping to the first), so one system may hold the number twice.
        std::vector<Local> onde;
        for (auto& s : TSistemasIrmaos::siglas()) {
            if (!rnd.chance(presenca.at(s))) continue;
            auto& bs = bases.at(s);
            size_t i = rnd.ate(static_cast<uint32_t>(bs.size()));
            onde.push_back({s, bs[i]});
            if (bs.size() > 1 && rnd.chance(6)) onde.push_back({s, bs[(i + 1) % bs.size()]}); // ambiguous
        }
        // Every number lands somewhere: when no system was drawn, it goes to KORA/PRINCIPAL.
        if (onde.empty()) onde.push_back({"KORA", "PRINCIPAL"});
        // Only numbers with two or more copies can diverge, with a 20 percent chance. The first
        // copy always keeps the original fields.
        bool diverge = onde.size() > 1 && rnd.chance(20);
        for (size_t k = 0; k < onde.size(); ++k) {
            TRegistroEmpresa copia = reg;
            // Each copy gets its own timestamp, with month 01 to 09 and day 10 to 19, so copies of
            // one number usually differ in updated_at.
            copia.atualizadoEm =
                "2026-0" + std::to_string(1 + rnd.ate(9)) + "-1" + std::to_string(rnd.ate(10)) + "T10:00:00";
            if (diverge && k > 0) {
                static const char* kCampos[] = {"telefone", "email", "endereco", "nomeFantasia", "cep"};
                // One to three edits are drawn with repetition, so the same field may change twice
                // and fewer distinct fields may differ.
                int qtd = 1 + static_cast<int>(rnd.ate(3));
                for (int q = 0; q < qtd; ++q) {
                    std::string c = kCampos[rnd.ate(5)];
                    if (c == "telefone")
                        copia.setValor(c, "47" + rnd.digitos(8));
                    else if (c == "email")
                        copia.setValor(c, "fiscal" + std::to_string(n) + "@exemplo.com.br");
                    else if (c == "endereco")
                        copia.setValor(c, kRuas[rnd.ate(8)] + std::string(" II"));
                    else if (c == "nomeFantasia")
                        copia.setValor(c, std::string(kNomes[rnd.ate(20)]) + " Novo");
                    else
                        copia.setValor(c, "89" + rnd.digitos(6));
                }
            }
            // Closure is drawn per copy, at 5 percent each, so copies of one number may disagree
            // on whether the company is closed.
            if (rnd.chance(5)) {
                copia.setValor("dataBaixa", std::to_string(20240101 + rnd.ate(3) * 10000 + rnd.ate(12) * 100 +
                                                           rnd.ate(28)));
                copia.setValor("motivoBaixa", "Encerramento das atividades");
            }
            // The copy keeps code 0, so inserir takes the next code of that base.
            arquivos.at(onde[k].sigla + "/" + onde[k].base)->inserir(copia);
            ++r.registros;
        }
    }
    // Malformed numbers the processing must count and leave out.
    for (const char* ruim : {"1234567890123", "12.345.678/0001-0X", "000000000000000"}) {
        TRegistroEmpresa reg;
        reg.setValor("inscricaoFederal", ruim);
        reg.setValor("nome", "Cadastro com inscrição inválida");
        arquivos.at("KORA/PRINCIPAL")->inserir(reg);
        ++r.registros;
    }
    // Every base is committed, then clear destroys the TBaseEmpresas objects and closes their
    // files before the remaining files are written.
    for (auto& [k, a] : arquivos)
        a->confirmar();
    arquivos.clear();

    // Optional folders the backup can include.
    auto arquivo = [](const fs::path& p, const std::string& conteudo) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << conteudo;
    };
    for (auto& b : bases.at("KORA"))
        arquivo(irmaos.pastaBase("KORA", b) / "XML" / "REINF" / "R1000.xml", "<Reinf/>\n");
    for (auto& b : bases.at("LUVE"))
        arquivo(irmaos.pastaBase("LUVE", b) / "XML" / "ESOCIAL" / "S1000.xml", "<eSocial/>\n");
    arquivo(raizSistemas / "DADOSGERAIS" / "CONFINT.PD", "CONFIGURACAO=1\n");
    arquivo(raizSistemas / "DADOSGERAIS" / "RUPA" / "rupa.dat", "RUPA\n");
    arquivo(raizSistemas / "DADOSGERAIS" / "KORA" / "SAT" / "NFE" / "CACHE" / "cache.dat", "CACHE\n");
    return r;
}

void TGeradorDemo::gerarArquivosUnidades(const fs::path& raizC, const fs::path& raizD) {
    fs::create_directories(raizD / "BACKUP");
    fs::create_directories(raizC / "SCRIPTS");
    // Lines both cmd.exe and /bin/sh read the same way.
    auto script = [](const fs::path& p, const std::string& conteudo) {
        std::ofstream(p, std::ios::binary) << conteudo;
        fs::permissions(p, fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add);
    };
    script(raizC / "SCRIPTS" / "teste.bat", "echo Tarefa de teste executada\nexit 0\n");
    script(raizC / "SCRIPTS" / "falha.bat", "echo Tarefa de teste com falha\nexit 3\n");
}
