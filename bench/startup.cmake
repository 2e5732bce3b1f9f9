# Start-up benchmark: VORA to its login dialog, beside a minimal Qt Widgets program that shows
# one dialog (bench/startup.sh runs both under hyperfine).
if(TARGET VORA)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(startup_minimo ${CMAKE_CURRENT_LIST_DIR}/startup_minimo.cpp)
  target_link_libraries(startup_minimo PRIVATE Qt6::Widgets)
endif()
