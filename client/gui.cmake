# The desktop client: library vora_gui (every window) and the thin executable VORA.
#
# Run as a script (cmake -P) it copies one resource folder beside the executable, and does
# nothing when the folder does not exist yet.
if(CMAKE_SCRIPT_MODE_FILE)
  if(EXISTS "${ORIGEM}")
    file(COPY "${ORIGEM}/" DESTINATION "${DESTINO}")
  endif()
  return()
endif()

find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

set(VORA_GUI_DIRS app widgets platform messages tasks admin sync)
set(vora_gui_sources "")
foreach(d ${VORA_GUI_DIRS})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
  list(APPEND vora_gui_sources ${found})
endforeach()
# Each platform facility has one file per system; keep only this system's.
if(WIN32)
  list(FILTER vora_gui_sources EXCLUDE REGEX "/[^/]*Linux[^/]*$")
else()
  list(FILTER vora_gui_sources EXCLUDE REGEX "/[^/]*Windows[^/]*$")
endif()

# A local build may leave out sources that are still being written (regular expression).
set(VORA_GUI_FORA "" CACHE STRING "sources of vora_gui left out of this build")
if(VORA_GUI_FORA)
  list(FILTER vora_gui_sources EXCLUDE REGEX "${VORA_GUI_FORA}")
endif()

# An object library, so that windows that register themselves from their own source file
# (RegistroJanelas) are always linked in, even when nothing else refers to them.
add_library(vora_gui OBJECT ${vora_gui_sources})
set_target_properties(vora_gui PROPERTIES AUTOMOC ON)
vora_precompilar(vora_gui std json qt)
vora_em_lotes(vora_gui)
# libsodium and Qt Multimedia are loaded when first needed, not at start-up: libsodium by its
# SONAME (ProtecaoSenhaLinux), Qt Multimedia with the sound module below (TTocadorSom).
target_link_libraries(vora_gui PUBLIC Qt6::Widgets ${CMAKE_DL_LIBS})
target_include_directories(vora_gui PRIVATE ${SODIUM_INCLUDE_DIRS})
vora_soname(VORA_SONAME_SODIUM "${pkgcfg_lib_SODIUM_sodium}")
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/platform/ProtecaoSenhaLinux.cpp
  PROPERTIES COMPILE_DEFINITIONS "VORA_SONAME_SODIUM=\"${VORA_SONAME_SODIUM}\"")
set(VORA_SONAME_SODIUM "${VORA_SONAME_SODIUM}" CACHE INTERNAL "")

add_library(vora-som MODULE ${CMAKE_CURRENT_SOURCE_DIR}/modulos/ModuloSom.cpp)
target_link_libraries(vora-som PRIVATE Qt6::Multimedia)
set_target_properties(vora-som PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
foreach(lib vora_remote vora_model)
  if(TARGET ${lib})
    target_link_libraries(vora_gui PUBLIC ${lib})
  endif()
endforeach()

add_executable(VORA ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(VORA PRIVATE vora_gui)

# help/, templates and sounds live beside the executable.
set(VORA_GUI_RECURSOS
  "help|${CMAKE_CURRENT_SOURCE_DIR}/help"
  "templates|${CMAKE_CURRENT_SOURCE_DIR}/resources/templates"
  "sons|${CMAKE_CURRENT_SOURCE_DIR}/resources/sons")
set(copias "")
foreach(r ${VORA_GUI_RECURSOS})
  string(REPLACE "|" ";" par "${r}")
  list(GET par 0 nome)
  list(GET par 1 origem)
  list(APPEND copias COMMAND ${CMAKE_COMMAND} -DORIGEM=${origem}
       -DDESTINO=${CMAKE_CURRENT_BINARY_DIR}/${nome} -P ${CMAKE_CURRENT_SOURCE_DIR}/gui.cmake)
endforeach()
# Runs at every build (it is cheap), so edited pages and sounds always reach the folder.
add_custom_target(vora_recursos ALL ${copias} VERBATIM)
add_dependencies(VORA vora_recursos vora-som)
