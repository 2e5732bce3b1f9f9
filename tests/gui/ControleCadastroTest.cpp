// The list-and-record controller on its own: no window, records kept in a vector that stands
// for the server.
#include "client/widgets/TControleCadastro.h"
#include "model/ErroVORA.h"
#include "model/TAgenda.h"
#include "model/TGrupo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// The server's groups; `recusar` makes the next store or removal fail as the server refuses.
struct Servidor {
    // Each stored record is its JSON with an "id" taken from proximoId; listar hands the
    // controller a fresh JSON array copied from this vector on every read.
    std::vector<json> grupos;
    int proximoId = 1;
    bool recusar = false;
    // Unlike recusar, this stays set until a test clears it, so every later list read throws.
    bool leituraFalha = false;
    int leituras = 0;
    // Counts successful reads and stores only, since both are incremented after the failure
    // checks; tests use them to prove a read or a store did or did not happen.
    int insercoes = 0;

    // The flag is cleared before throwing, so exactly one write is refused and a repeated salvar
    // or remover succeeds.
    void recusa() {
        if (recusar) {
            recusar = false;
            throw ErroVORA("Recusado pelo servidor.");
        }
    }
    // The four callbacks capture this, so the Servidor must outlive the controller built from
    // them; the fixture meets this by declaring servidor before c.
    TFonteRegistros<TGrupo> fonte() {
        TFonteRegistros<TGrupo> f;
        f.listar = [this] {
            if (leituraFalha) throw ErroVORA("Sem conexão.");
            ++leituras;
            return json(grupos);
        };
        // Any id in the record is ignored and the next one assigned, e.g. two seeded groups then
        // an insert give ids 1, 2, 3; a refused insert is not counted because recusa throws first.
        f.inserir = [this](const TGrupo& g) {
            recusa();
            ++insercoes;
            json j = g.toJSON();
            j["id"] = proximoId++;
            grupos.push_back(j);
        };
        // Replaces the whole stored JSON of every entry with the same id; an id not present
        // changes nothing.
        f.alterar = [this](const TGrupo& g) {
            recusa();
            for (json& j : grupos)
                if (j["id"] == g.id()) j = g.toJSON();
        };
        f.excluir = [this](const TGrupo& g) {
            recusa();
            std::erase_if(grupos, [&](const json& j) { return j["id"] == g.id(); });
        };
        return f;
    }
    // Seeds a record straight into the server, bypassing recusa and the counters, so insercoes
    // stays 0 for seeded data.
    void criar(const std::string& descricao) {
        TGrupo g;
        g.setDescricao(descricao);
        json j = g.toJSON();
        j["id"] = proximoId++;
        grupos.push_back(j);
    }
};

class ControleCadastro : public ::testing::Test {
protected:
    // c can take servidor.fonte() in its initializer only because servidor is declared, and so
    // constructed, first; aoMudarModo logs every mode change into modos.
    ControleCadastro() : c(servidor.fonte()) {
        c.aoMudarModo = [this] { modos.push_back(c.modo()); };
    }
    // Reads the descriptions from the controller's own list, not from the server, so a test sees
    // what was last loaded.
    std::vector<std::string> descricoes() const {
        std::vector<std::string> r;
        for (const TGrupo* g : c.lista())
            r.push_back(g->descricao());
        return r;
    }
    // Returns the ErroVORA message, or an empty string when nothing was thrown; any other
    // exception passes through to the test.
    static std::string erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroVORA& e) {
            return e.what();
        }
        return {};
    }

    Servidor servidor;
    TControleCadastro<TGrupo> c;
    std::vector<ModoCadastro> modos;
};

} // namespace

TEST_F(ControleCadastro, LoadsBrowsesAndKeepsTheRowOnReload) {
    // Before the first load there is no current record and the index is -1, and remover reports
    // that nothing was removed.
    EXPECT_EQ(c.corrente(), nullptr);
    EXPECT_EQ(c.indice(), -1);
    EXPECT_FALSE(c.remover()); // nothing to remove
    for (const char* d : {"A", "B", "C"})
        servidor.criar(d);
    c.carregar();
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(c.corrente()->descricao(), "A");
    c.selecionar(2);
    // Reloading keeps the selected row by position: row 2 of three stays row 2.
    c.carregar();
    EXPECT_EQ(c.indice(), 2);
    // A shorter list keeps the last row; a row past the end is the last one.
    servidor.grupos.pop_back();
    c.carregar();
    EXPECT_EQ(c.corrente()->descricao(), "B");
    // The index is clamped to the last row: 9 on a two-row list gives 1.
    c.selecionar(9);
    EXPECT_EQ(c.indice(), 1);
    // A failed read leaves everything as it was (the same list object throughout).
    const TListaGenerica<TGrupo>* lista = &c.lista();
    servidor.leituraFalha = true;
    EXPECT_EQ(erroDe([&] { c.carregar(); }), "Sem conexão.");
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(&c.lista(), lista);
    // Loading and moving between rows never change the mode, so no mode change was logged.
    EXPECT_TRUE(modos.empty());
}

TEST_F(ControleCadastro, AnUnsavedRecordCannotBeLeft) {
    servidor.criar("A");
    servidor.criar("B");
    c.carregar();
    c.editar();
    EXPECT_EQ(c.modo(), ModoCadastro::Editando);
    const std::string recusa = "Salve ou Cancele antes de sair deste registro.";
    EXPECT_EQ(erroDe([&] { c.selecionar(1); }), recusa);
    EXPECT_EQ(erroDe([&] { c.inserir(); }), recusa);
    EXPECT_EQ(erroDe([&] { c.remover(); }), recusa);
    // The message passed in replaces the default refusal text.
    EXPECT_EQ(erroDe([&] { c.verificarSairDoRegistro("outro texto"); }), "outro texto");
    EXPECT_EQ(c.indice(), 0);
    EXPECT_EQ(servidor.grupos.size(), 2u);
    c.selecionar(0); // staying on the record is no leaving
    c.cancelar();
    c.selecionar(1);
    EXPECT_EQ(c.corrente()->descricao(), "B");
    // Only editar and cancelar logged a mode; the two selecionar calls did not.
    EXPECT_EQ(modos, (std::vector<ModoCadastro>{ModoCadastro::Editando, ModoCadastro::Navegando}));
}

TEST_F(ControleCadastro, SaveStoresTheChangeAndARefusalKeepsTheEdit) {
    servidor.criar("A");
    c.carregar();
    c.editar();
    c.corrente()->setDescricao("A2");
    servidor.recusar = true;
    // The one-shot refusal leaves the typed "A2" in place, and the second salvar below succeeds
    // because recusa cleared the flag.
    EXPECT_EQ(erroDe([&] { c.salvar(); }), "Recusado pelo servidor.");
    // Still editing what the operator typed, so it can be mended or cancelled.
    EXPECT_EQ(c.modo(), ModoCadastro::Editando);
    EXPECT_EQ(c.corrente()->descricao(), "A2");
    c.salvar();
    EXPECT_EQ(c.modo(), ModoCadastro::Navegando);
    EXPECT_EQ(servidor.grupos[0]["descricao"], "A2");
    EXPECT_EQ(descricoes(), std::vector<std::string>{"A2"});
}

TEST_F(ControleCadastro, CancelPutsTheRecordBackEvenWhenTheListCannotBeRead) {
    servidor.criar("A");
    c.carregar();
    c.editar();
    c.corrente()->setDescricao("mudado");
    servidor.leituraFalha = true;
    // Cancel throws the read error, yet the record and the mode are restored all the same.
    EXPECT_EQ(erroDe([&] { c.cancelar(); }), "Sem conexão.");
    EXPECT_EQ(c.corrente()->descricao(), "A");
    EXPECT_EQ(c.modo(), ModoCadastro::Navegando);
}

TEST_F(ControleCadastro, InsertIsOutsideTheListUntilStored) {
    servidor.criar("A");
    c.carregar();
    TGrupo* novo = c.inserir();
    EXPECT_EQ(c.modo(), ModoCadastro::Inserindo);
    EXPECT_EQ(c.corrente(), novo);
    // A new record is current but has no row: index -1 and the list still holds only the one
    // loaded record.
    EXPECT_EQ(c.indice(), -1);
    EXPECT_EQ(c.lista().Count(), 1);
    c.editar(); // an edit while inserting is still an insert
    EXPECT_EQ(c.modo(), ModoCadastro::Inserindo);
    novo->setDescricao("Nova");
    servidor.recusar = true;
    EXPECT_FALSE(erroDe([&] { c.salvar(); }).empty());
    EXPECT_EQ(c.corrente(), novo);
    c.salvar();
    // The refused attempt threw before the counter, so one insert means exactly one store.
    EXPECT_EQ(servidor.insercoes, 1);
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "Nova"}));
    // Cancelling an insert drops the new record.
    c.inserir()->setDescricao("Descartada");
    c.cancelar();
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "Nova"}));
    EXPECT_EQ(c.corrente()->descricao(), "A");
}

TEST_F(ControleCadastro, AStoredRecordIsNeverStoredTwiceWhenTheReadFails) {
    c.carregar();
    c.inserir()->setDescricao("Uma");
    servidor.leituraFalha = true;
    // The insert reached the server, but the re-read failed; the controller has still left
    // Inserindo, so the next salvar sends nothing.
    EXPECT_EQ(erroDe([&] { c.salvar(); }), "Sem conexão.");
    EXPECT_EQ(c.modo(), ModoCadastro::Navegando);
    c.salvar(); // nothing left to store
    EXPECT_EQ(servidor.insercoes, 1);
}

TEST_F(ControleCadastro, SendGoesBackToTheServersCopyOnARefusal) {
    servidor.criar("A");
    servidor.criar("B");
    c.carregar();
    c.selecionar(1);
    const int leituras = servidor.leituras;
    c.editar();
    c.corrente()->setDescricao("");
    servidor.recusar = true;
    EXPECT_EQ(erroDe([&] { c.enviar(); }), "Recusado pelo servidor.");
    EXPECT_EQ(c.modo(), ModoCadastro::Navegando);
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "B"}));
    // A refused send reads the list again (one extra read), which brings back "B" in place of the
    // emptied description and keeps row 1.
    EXPECT_EQ(servidor.leituras, leituras + 1);
    EXPECT_EQ(c.indice(), 1);
}

TEST_F(ControleCadastro, RemoveTakesTheRecordOutAndTheNextBecomesCurrent) {
    for (const char* d : {"A", "B", "C"})
        servidor.criar(d);
    c.carregar();
    c.selecionar(2);
    servidor.recusar = true;
    // With one refusal pending, the failed removal leaves all three rows.
    EXPECT_FALSE(erroDe([&] { c.remover(); }).empty());
    EXPECT_EQ(c.lista().Count(), 3);
    // Removing the last row (C at index 2) makes the new last row, B, current.
    EXPECT_TRUE(c.remover());
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(c.corrente()->descricao(), "B");
    c.selecionar(0);
    // Removing row 0 (A) makes the record that followed it, B, current; removing the only
    // remaining record leaves none current.
    EXPECT_TRUE(c.remover());
    EXPECT_EQ(c.corrente()->descricao(), "B");
    EXPECT_TRUE(c.remover());
    EXPECT_EQ(c.corrente(), nullptr);
    EXPECT_TRUE(servidor.grupos.empty());
}

TEST_F(ControleCadastro, AnInsertIsHeldOnlyOnceChangedAndTheScreenLoadedAnewHasNoChanges) {
    servidor.criar("A");
    servidor.criar("B");
    c.carregar();
    // A new record as the server started it loses nothing when left.
    c.inserir();
    // An insert nobody touched counts as unchanged, so the next inserir and selecionar below are
    // allowed and store nothing.
    EXPECT_FALSE(c.alterado());
    c.inserir();
    c.selecionar(1);
    EXPECT_EQ(c.modo(), ModoCadastro::Navegando);
    EXPECT_EQ(c.corrente()->descricao(), "B");
    c.inserir();
    c.editar();
    EXPECT_TRUE(c.alterado());
    // After editar the insert counts as changed, so leaving it is refused.
    EXPECT_FALSE(erroDe([&] { c.selecionar(0); }).empty());
    c.semAlteracoes(); // the new record shown anew, as started
    EXPECT_TRUE(c.inserindo());
    c.selecionar(0);
    EXPECT_EQ(c.corrente()->descricao(), "A");
    // Editing, then the record shown anew: browsing again, nothing held.
    c.editar();
    c.semAlteracoes();
    EXPECT_EQ(c.modo(), ModoCadastro::Navegando);
    c.selecionar(1);
    // No path in this test stored anything on the server.
    EXPECT_EQ(servidor.insercoes, 0);
}

TEST_F(ControleCadastro, ANewRecordCanStandAtTheEndOfTheListWhileInserted) {
    servidor.criar("A");
    servidor.criar("B");
    // With novoNaLista the new record is appended to the list while inserting, but the index stays
    // -1 as without it.
    c.novoNaLista = true;
    c.carregar();
    c.selecionar(1);
    TGrupo* novo = c.inserir();
    EXPECT_EQ(c.lista().Count(), 3);
    EXPECT_EQ(c.lista().Get(2), novo);
    EXPECT_EQ(c.corrente(), novo);
    EXPECT_EQ(c.indice(), -1);
    // Left unchanged, it leaves the list and the row before it is current again.
    c.selecionar(1);
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(c.corrente()->descricao(), "B");
    // Changed, it is held; cancelled, it goes.
    c.inserir()->setDescricao("Nova");
    c.editar();
    EXPECT_FALSE(erroDe([&] { c.selecionar(0); }).empty());
    // A changed insert also blocks remover, and the list keeps the appended record until
    // descartar.
    EXPECT_FALSE(erroDe([&] { c.remover(); }).empty());
    EXPECT_EQ(c.lista().Count(), 3);
    c.descartar();
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(c.indice(), 1);
    // Stored, it is read back from the server.
    c.inserir()->setDescricao("Nova");
    // After the store the list comes from the server again, so "Nova" appears once, not as the
    // appended record plus a stored copy.
    c.salvar();
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "B", "Nova"}));
    EXPECT_EQ(servidor.insercoes, 1);
    EXPECT_EQ(servidor.grupos.size(), 3u);
}

TEST_F(ControleCadastro, RemovingDuringAnUnchangedInsertRemovesNothing) {
    servidor.criar("A");
    servidor.criar("B");
    c.carregar();
    c.inserir();
    // An unchanged insert is simply dropped: remover returns false and the server keeps both
    // groups.
    EXPECT_FALSE(c.remover());
    EXPECT_EQ(descricoes(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(servidor.grupos.size(), 2u);
}

// A record whose reading adds to its lists (a schedule's tasks) comes back whole on cancel.
TEST(ControleCadastroListas, CancelGivesBackARecordWithItsListAsItWas) {
    std::vector<nlohmann::ordered_json> agendas;
    {
        TAgenda a;
        a.setDescricao("Diária");
        a.setData(vora::codificarData(2026, 1, 5));
        a.setHora(vora::codificarHora(8, 0, 0));
        a.tarefas().Add(new TTarefa);
        agendas.push_back(a.toJSON());
    }
    TFonteRegistros<TAgenda> fonte;
    // Only listar is set, since this test reads and discards but never stores.
    fonte.listar = [&] { return nlohmann::ordered_json(agendas); };
    TControleCadastro<TAgenda> c(fonte);
    c.carregar();
    c.editar();
    c.corrente()->tarefas().Add(new TTarefa);
    c.corrente()->setDescricao("mudada");
    // The extra task and the description change are both undone, and the list still holds one
    // schedule.
    c.descartar();
    EXPECT_EQ(c.corrente()->descricao(), "Diária");
    EXPECT_EQ(c.corrente()->tarefas().Count(), 1);
    EXPECT_EQ(c.lista().Count(), 1);
}
