# Precompiled headers: the heavy headers that almost every file of a target includes and that
# change only with the system's packages (the standard library, nlohmann, Qt, GoogleTest,
# cpp-httplib). Parsing them again in every file was most of a cold build's time.
#
#   vora_precompilar(<target> <kind>...)      kinds: std json qt teste servidor_teste
#   vora_precompilar_como(<target> <other>)   reuse <other>'s header (same flags needed)
#
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (the fuzzing build always does), which
# shows a file that no longer includes what it uses.

set(VORA_PCH_std <algorithm> <cstdint> <functional> <map> <memory> <optional> <stdexcept>
    <string> <string_view> <utility> <vector>)
set(VORA_PCH_json <nlohmann/json.hpp>)
set(VORA_PCH_qt <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QKeyEvent>
    <QLabel> <QLineEdit> <QListWidget> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton>
    <QString> <QTableWidget> <QTimer> <QVBoxLayout> <QWidget>)
set(VORA_PCH_teste <gtest/gtest.h>)
set(VORA_PCH_qtteste <QTest>)
set(VORA_PCH_servidor_teste <filesystem> <httplib.h>)

function(vora_precompilar alvo)
  if(VORA_FUZZ)
    return()
  endif()
  set(cabecalhos "")
  foreach(tipo ${ARGN})
    list(APPEND cabecalhos ${VORA_PCH_${tipo}})
  endforeach()
  target_precompile_headers(${alvo} PRIVATE ${cabecalhos})
endfunction()

function(vora_precompilar_como alvo outro)
  if(VORA_FUZZ)
    return()
  endif()
  target_precompile_headers(${alvo} REUSE_FROM ${outro})
endfunction()
