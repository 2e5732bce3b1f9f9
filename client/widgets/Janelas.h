#pragma once

#include <QPointer>

// Every window of the client in one place: the name it is opened by (its object name and its
// key in RegistroJanelas), its help context, and its global reference. The references are
// defined in each window's own source file; declaring them here lets any part hold or test one
// without including the window.

namespace Janelas {

// Names by which windows are registered and opened.
inline constexpr const char* Principal = "frmPrincipal";
inline constexpr const char* Login = "frmLogin";
inline constexpr const char* TransicaoLogin = "frmTransicaoLogin";
inline constexpr const char* MenuPrincipal = "frmMenuPrincipal";
inline constexpr const char* Mensagens = "frmMensagens";
inline constexpr const char* Log = "frmLog";
inline constexpr const char* PopUp = "frmPopUp";
inline constexpr const char* ListaTarefas = "frmListaTarefas";
inline constexpr const char* Agendamento = "frmAgendamento";
inline constexpr const char* HistoricoAgendamento = "frmHistoricoAgendamento";
inline constexpr const char* CadastroUsuarios = "frmCadastroUsuarios";
inline constexpr const char* CadastroGrupos = "frmCadastroGrupos";
inline constexpr const char* CadastroPermissoes = "frmCadastroPermissoes";
inline constexpr const char* ConfiguracoesGerais = "frmConfiguracoesGerais";
inline constexpr const char* TarefaSincronizacao = "frmTarefaSincronizacao";
// Task editors, opened by the task catalogue (a new one at each click).
inline constexpr const char* TarefaGenerica = "frmTarefaGenerica";
inline constexpr const char* TarefaBackup = "frmTarefaBackup";
inline constexpr const char* TarefaDowloadDocumentosCofre = "frmTarefaDowloadDocumentosCofre";
inline constexpr const char* TarefaDownloadComprArrecadacao = "frmTarefaDownloadComprArrecadacao";
inline constexpr const char* TarefaInterligacao = "frmTarefaInterligacao";
inline constexpr const char* TarefaInterligacaoCtes = "frmTarefaInterligacaoCtes";
inline constexpr const char* TarefaInterligacaoDocumentos = "frmTarefaInterligacaoDocumentos";
inline constexpr const char* TarefaInterligacaoNfcom = "frmTarefaInterligacaoNfcom";
inline constexpr const char* TarefaInterligacaoNotaFiscalServico = "frmTarefaInterligacaoNotaFiscalServico";
inline constexpr const char* TarefaExterna = "frmTarefaExterna";
// The server pickers (modal dialogs).
inline constexpr const char* SelecaoPastaServidor = "frmSelecaoPastaServidor";
inline constexpr const char* SelecaoArquivoServidor = "frmSelecaoArquivoServidor";

} // namespace Janelas

// Help contexts: the number F1 opens a page for (client/help/<context>.html).
namespace ContextoAjuda {

inline constexpr int Nenhum = 0;
inline constexpr int MenuPrincipal = 101;
inline constexpr int Principal = 1001;
inline constexpr int Login = 1002;
inline constexpr int Mensagens = 1003;
inline constexpr int ConfiguracoesGerais = 1004;
inline constexpr int CadastroPermissoes = 1005;
inline constexpr int ListaTarefas = 1006;
inline constexpr int CadastroUsuarios = 1007;
inline constexpr int CadastroGrupos = 1008;
inline constexpr int Agendamento = 1009;
inline constexpr int SelecaoPastaServidor = 1010;
inline constexpr int Log = 1011;
inline constexpr int HistoricoAgendamento = 1012;

// Task editors.
inline constexpr int CertidaoNegativa = 100601;
inline constexpr int Backup = 100602;
inline constexpr int DownloadNfsePortalNacional = 100603;
inline constexpr int Interligacao = 100605;
inline constexpr int TarefaExterna = 100606;
inline constexpr int ComunicacaoReinf = 100607;
inline constexpr int ComunicacaoEsocial = 100608;
inline constexpr int DownloadDistribuicaoSat = 100610;
inline constexpr int Sincronizacao = 100611;
inline constexpr int SincInicial = 100613;
inline constexpr int DownloadComprArrecadacao = 100614;
inline constexpr int DownloadDocumentosCofre = 100615;
inline constexpr int ImportacaoNfe = 100616;
inline constexpr int ImportacaoCte = 100621;
inline constexpr int ImportacaoNfcom = 100622;
inline constexpr int ImportacaoNfse = 100623;
inline constexpr int DownloadGuiaFgts = 100617;
inline constexpr int DownloadGuiasDctfWeb = 100619;
inline constexpr int DownloadXmlsEsocial = 100620;

} // namespace ContextoAjuda

// Global references of the windows (QPointer: cleared when the window is destroyed).
class TfrmMenuPrincipal;
class TfrmMensagens;
class TfrmLog;
class TfrmPopUp;
class TfrmListaTarefas;
class TfrmAgendamento;
class TfrmHistoricoAgendamento;
class TfrmCadastroUsuarios;
class TfrmCadastroGrupos;
class TfrmCadastroPermissoes;
class TfrmConfiguracoesGerais;
class TfrmTarefaSincronizacao;
class TfrmTarefaGenerica;
class TfrmTarefaBackup;
class TfrmTarefaDowloadDocumentosCofre;
class TfrmTarefaDownloadComprArrecadacao;
class TfrmTarefaInterligacao;
class TfrmTarefaInterligacaoCtes;
class TfrmTarefaInterligacaoDocumentos;
class TfrmTarefaInterligacaoNfcom;
class TfrmTarefaInterligacaoNotaFiscalServico;
class TfrmTarefaExterna;
class TfrmSelecaoPastaServidor;
class TfrmSelecaoArquivoServidor;

extern QPointer<TfrmMenuPrincipal> frmMenuPrincipal;
extern QPointer<TfrmMensagens> frmMensagens;
extern QPointer<TfrmLog> frmLog;
// Created at start-up; the poller creates it when nobody did.
extern QPointer<TfrmPopUp> frmPopUp;
extern QPointer<TfrmListaTarefas> frmListaTarefas;
extern QPointer<TfrmAgendamento> frmAgendamento;
extern QPointer<TfrmHistoricoAgendamento> frmHistoricoAgendamento;
extern QPointer<TfrmCadastroUsuarios> frmCadastroUsuarios;
extern QPointer<TfrmCadastroGrupos> frmCadastroGrupos;
extern QPointer<TfrmCadastroPermissoes> frmCadastroPermissoes;
extern QPointer<TfrmConfiguracoesGerais> frmConfiguracoesGerais;
extern QPointer<TfrmTarefaSincronizacao> frmTarefaSincronizacao;
extern QPointer<TfrmTarefaGenerica> frmTarefaGenerica;
extern QPointer<TfrmTarefaBackup> frmTarefaBackup;
extern QPointer<TfrmTarefaDowloadDocumentosCofre> frmTarefaDowloadDocumentosCofre;
extern QPointer<TfrmTarefaDownloadComprArrecadacao> frmTarefaDownloadComprArrecadacao;
extern QPointer<TfrmTarefaInterligacao> frmTarefaInterligacao;
extern QPointer<TfrmTarefaInterligacaoCtes> frmTarefaInterligacaoCtes;
extern QPointer<TfrmTarefaInterligacaoDocumentos> frmTarefaInterligacaoDocumentos;
extern QPointer<TfrmTarefaInterligacaoNfcom> frmTarefaInterligacaoNfcom;
extern QPointer<TfrmTarefaInterligacaoNotaFiscalServico> frmTarefaInterligacaoNotaFiscalServico;
extern QPointer<TfrmTarefaExterna> frmTarefaExterna;
extern QPointer<TfrmSelecaoPastaServidor> frmSelecaoPastaServidor;
extern QPointer<TfrmSelecaoArquivoServidor> frmSelecaoArquivoServidor;
