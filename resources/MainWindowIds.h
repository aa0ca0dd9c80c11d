#pragma once
// The control identifiers of the main window (template 32), by name. Only constants: the
// template, the control table in model/ and the window all name a control through this header,
// so an identifier is written once. Plain standard C++ with no code, so any layer may include
// it, model/ too.

#include <cstdint>

namespace kalvitone::MainWindowId {

// Commands.
constexpr int32_t Play = 3, Replay = 21, Loop = 27, Stop = 17, Copy = 10, Help = 1065, Clear = 16, Exit = 2,
                  Save = 14, Load = 12, Export = 6;

// Base Waveform.
constexpr int32_t BaseFrequencyBar = 1012, BaseFrequencyLabel = 1011, ScaleX10 = 1200, ScaleX100 = 1201,
                  ScaleX1000 = 1202, ChangeWave = 1013, WavePane = 1002;

// Envelope.
constexpr int32_t DurationBar = 1020, DurationLabel = 39, EnvelopeOn = 1030, ChangeEnvelope = 1021,
                  EnvelopePane = 38;

// Frequency Modulation (FM).
constexpr int32_t FmMinBar = 1033, FmMinLabel = 1032, FmMaxBar = 1037, FmMaxLabel = 1036, FmLog = 1069,
                  ChangeFm = 1034, FmPane = 1031, FmOn = 1035, FmAuto = 1071, FmAutoRateBar = 1072,
                  FmAutoRateLabel = 1073, FmAutoRangeBar = 23, FmAutoRangeLabel = 25;

// Harmonics: row i (0..7) has the identifiers below plus i.
constexpr int32_t HarmonicOn0 = 2000, HarmonicMultiplierBar0 = 2010, HarmonicVolumeBar0 = 2020,
                  HarmonicMultiplierLabel0 = 2030, HarmonicVolumeLabel0 = 2040;

// Output.
constexpr int32_t VolumeBar = 1044, VolumeLabel = 1045, Stereo = 1008, StereoDirectionBar = 1009,
                  StereoDirectionLabel = 1010, OutputFilterOn = 1061, OutputFilterBar = 1062,
                  OutputFilterLabel = 1063, Boost = 29, Distortion = 1046;

// Noise Generator.
constexpr int32_t NoiseMixBar = 1057, NoiseMixLabel = 1058, NoiseRateBar = 1029, NoiseRateLabel = 1028,
                  NoiseOn = 37, NoiseFilterBar = 1024, NoiseFilterLabel = 1023;

// Echo.
constexpr int32_t EchoCountBar = 1048, EchoCountLabel = 1049, EchoDelayBar = 1050, EchoDelayLabel = 1051,
                  EchoOn = 1047, EchoMixBar = 1052, EchoMixLabel = 1053;

// Resolution: two sample formats, then three sample rates.
constexpr int32_t Bits8 = 1003, Bits16 = 1004, Rate11kHz = 1005, Rate22kHz = 1006, Rate44kHz = 1007;

} // namespace kalvitone::MainWindowId
