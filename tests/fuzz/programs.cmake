# Fuzz targets of the simulated SDK, the camera layer, Sarnik, Dovrel and
# Wendmar's start-up (the Wendmar datagram target is in wendmar.cmake).
set(fuzz_dir ${CMAKE_CURRENT_SOURCE_DIR})
kxv_add_fuzzer(fuzz_sim_raw_recording SOURCES ${fuzz_dir}/fuzz_sim_raw_recording.cpp LIBS FenwarpDrv)
kxv_add_fuzzer(fuzz_sim_camera_ini SOURCES ${fuzz_dir}/fuzz_sim_camera_ini.cpp LIBS FenwarpDrv)
kxv_add_fuzzer(fuzz_camera_files SOURCES ${fuzz_dir}/fuzz_camera_files.cpp
  INCLUDES ${KXV_SOURCE_ROOT}/camera LIBS kxvcamera)
kxv_add_fuzzer(fuzz_tn_xml SOURCES ${fuzz_dir}/fuzz_tn_xml.cpp
  INCLUDES ${KXV_SOURCE_ROOT}/sarnik LIBS sarnikfiles)
kxv_add_fuzzer(fuzz_image_sequences SOURCES ${fuzz_dir}/fuzz_image_sequences.cpp
  INCLUDES ${KXV_SOURCE_ROOT}/sarnik LIBS sarnikfiles)
kxv_add_fuzzer(fuzz_sd_card_sectors SOURCES ${fuzz_dir}/fuzz_sd_card_sectors.cpp
  INCLUDES ${KXV_SOURCE_ROOT}/sarnik LIBS sarnikfiles)
kxv_add_fuzzer(fuzz_image_files SOURCES ${fuzz_dir}/fuzz_image_files.cpp LIBS Chartvel)
kxv_add_fuzzer(fuzz_dovrel_datagrams SOURCES ${fuzz_dir}/fuzz_dovrel_datagrams.cpp
  INCLUDES ${KXV_SOURCE_ROOT}/dovrel LIBS dovrelcore)
kxv_add_fuzzer(fuzz_captured_frames SOURCES ${fuzz_dir}/fuzz_captured_frames.cpp
  INCLUDES ${KXV_SOURCE_ROOT}/dovrel LIBS dovrelcore)
kxv_add_fuzzer(fuzz_wendmar_environment SOURCES ${fuzz_dir}/fuzz_wendmar_environment.cpp
  INCLUDES ${KXV_SOURCE_ROOT}/wendmar LIBS wendmarcore)
# The settings store the programs share, as Trelvan reads it.
kxv_add_fuzzer(fuzz_settings_values SOURCES ${fuzz_dir}/fuzz_settings_values.cpp LIBS trelvancore)
