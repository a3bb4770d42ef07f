# Fuzz targets of the port library and the board and capture-card stand-ins:
# the port library's file readers, the records it reads from a board's flash,
# the simulated boards' configuration (ZQ_SIM_BOARDS) and the capture-card
# stand-in's (KXV_DECKLINK_SIM).
set(ports_dir ${KXV_SOURCE_ROOT}/ZqPorts)
kxv_add_fuzzer(fuzz_PortFiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_PortFiles.cpp
  ${ports_dir}/RawFileXml.cpp ${ports_dir}/BoardInventory.cpp INCLUDES ${ports_dir})
kxv_add_fuzzer(fuzz_board_flash SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_board_flash.cpp LIBS ZqPortStatic)
kxv_add_fuzzer(fuzz_sim_boards SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sim_boards.cpp LIBS ZqPortStatic)
set(decklink_dir ${KXV_SOURCE_ROOT}/platform/decklink)
kxv_add_fuzzer(fuzz_decklink_sim SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_decklink_sim.cpp
  ${decklink_dir}/SimConfig.cpp INCLUDES ${decklink_dir})
