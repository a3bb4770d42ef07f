# Wendmar: discovery replies and camera command replies as they come off the wire.
set(wendmar_dir ${KXV_SOURCE_ROOT}/wendmar)
kxv_add_fuzzer(fuzz_wendmar_replies
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_wendmar_replies.cpp
          ${wendmar_dir}/UdpProtocol.cpp ${wendmar_dir}/UdpCamInfo.cpp
  INCLUDES ${wendmar_dir} ${KXV_SOURCE_ROOT}/camera
  LIBS Qt5::Core)
