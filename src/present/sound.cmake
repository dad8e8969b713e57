# Sound: the audio module (WAV walk, sound buffers, software mixer, device; no platform code beyond
# the output sink's interface) as vr_audio, and the sound system on top of it as vr_sound.
add_library(vr_audio
  audio_buffer.cpp
  audio_device.cpp
  audio_format.cpp
  audio_mixer.cpp
  audio_wave.cpp
)
target_link_libraries(vr_audio PUBLIC vr_platform)

add_library(vr_sound
  sound_sample.cpp
  sound_system.cpp
  sound_voice.cpp
)
target_link_libraries(vr_sound PUBLIC vr_audio vr_core)
