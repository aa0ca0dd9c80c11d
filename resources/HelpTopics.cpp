#include "resources/HelpTopics.h"

#include "resources/HelpWindowIds.h"

namespace kalvitone {

namespace {

// UTF-8. A button's name keeps its parts on one line: "Play\u00A0>>" has a no-break space.
constexpr const char* about =
    "Kalvitone 1.0\n"
    "\n"
    "A sound-effect synthesizer for the desktop.\n"
    "\n"
    "Shape a short sound of up to ten seconds with the controls of the main window, hear it at "
    "once with Play\u00A0>>, and take it into your own work through the clipboard or as a Wave file.\n"
    "\n"
    "Version 1.0.0.1";

constexpr const char* gettingStarted =
    "Getting Started\n"
    "\n"
    "Sound carries half of every video, game and multimedia presentation. A picture without it "
    "feels empty; the right whoosh, click or rumble makes it come alive.\n"
    "\n"
    "Every sound you make here can go straight into your own productions: copy it to the "
    "clipboard and paste it, or export it as a Wave file. In a wave editor you can then combine "
    "several of them into more complex sounds.\n"
    "\n"
    "The controls are there to be played with. Move a scroll bar, tick a box, press Play\u00A0>> and "
    "listen: the generator renders the whole sound afresh each time, so every change is heard at "
    "once. Clear brings back the starting sound whenever you are lost.";

constexpr const char* tips =
    "Tips\n"
    "\n"
    "- Build the basic texture of a sound with the base waveform editor. The shapes of recorded "
    "waves are a good source of ideas.\n"
    "\n"
    "- Shape the pitch over time with the frequency modulation.\n"
    "\n"
    "- Start a new sound with as many options switched off as possible, then add one at a time.\n"
    "\n"
    "- Harmonics, noise and echo make a sound fuller and more natural.\n"
    "\n"
    "- Set the duration first, then shape the loudness with the envelope.\n"
    "\n"
    "- For compound effects, mix several sounds together in a wave editor.";

constexpr const char* waveTables =
    "Using Wave Tables\n"
    "\n"
    "Every sound is built on a wave shape: one period of the base waveform, repeated at the base "
    "frequency. The waveform editor lets you draw a new shape or start from one of the presets.\n"
    "\n"
    "Drag the blue handles to change the shape. At a low resolution there are few handles and "
    "each one moves a wide stretch of the curve, which suits coarse changes; a higher resolution "
    "gives more handles for the fine detail.\n"
    "\n"
    "Smooth softens sharp edges, and Normalize stretches the shape until it fills the window.\n"
    "\n"
    "Shapes can be saved as table files (.tbl) and loaded into other sounds.";

constexpr const char* harmonics =
    "Harmonics\n"
    "\n"
    "A tone mixed with copies of itself at multiples of its frequency sounds deeper and richer "
    "than the tone alone.\n"
    "\n"
    "There are eight harmonic rows. Each is switched on with its check box. The left scroll bar "
    "sets its multiple, from 1/19 of the base frequency up to 19 times it; the right one sets its "
    "volume, as a percentage of the volume of the base tone.";

constexpr const char* otherApps =
    "Using With Other Apps\n"
    "\n"
    "The sounds made here are raw material: textures to be cut, layered and finished in a wave "
    "editor or put straight into a multimedia production.\n"
    "\n"
    "There are two ways to take a sound out of the program:\n"
    "\n"
    "- Export... saves it as a Wave (.wav) file, which nearly every sound and video program "
    "opens.\n"
    "\n"
    "- Copy puts it on the clipboard as wave audio, ready to be pasted into a multimedia "
    "application.";

constexpr const char* frequencyModulation =
    "Frequency Modulation (FM)\n"
    "\n"
    "The FM curve sets the relative pitch over the length of the sound: where the curve is low "
    "the sound is at its lowest frequency, where it is high the sound is at its highest.\n"
    "\n"
    "The Min and Max scroll bars set that lowest and highest frequency, in percent of the base "
    "frequency. Log makes the curve act on a logarithmic scale.\n"
    "\n"
    "Auto adds an oscillation to the pitch. The scroll bar beside it sets how fast it swings, "
    "and the rightmost scroll bar how far, as a share of the range from Min to Max.\n"
    "\n"
    "FM curves can be saved and loaded as table files (.tbl).";

constexpr const char* specialEffects =
    "Special Effects\n"
    "\n"
    "Noise Generator: filtered and modulated noise gives rumbles, engine whines and hissing "
    "steam. Mix sets how strongly it acts, Rate how quickly it changes, Filter how smooth it is.\n"
    "\n"
    "Echo: long delays sound like a large space, short ones give a boom.\n"
    "\n"
    "Filter softens the whole sound; Distortion roughens it, like an amplifier driven too hard. "
    "Boost makes the sound louder, clipping the peaks.\n"
    "\n"
    "Stereo: the finished sound can be made stereo and placed with the direction scroll bar, in "
    "degrees to the left or right of the listener.";

constexpr const char* legal =
    "Legal Stuff\n"
    "\n"
    "Kalvitone 1.0\n"
    "Copyright (c) 2026 The Kalvitone developers\n"
    "\n"
    "Kalvitone is free software under the MIT License: you may use, copy, modify, merge, "
    "publish, distribute, sublicense and sell copies of it, provided that the copyright notice "
    "and the licence text go with all copies or substantial portions of it. The sounds you make "
    "with it are yours.\n"
    "\n"
    "The software is provided \"as is\", without warranty of any kind. The authors and copyright "
    "holders are not liable for any claim, damages or other liability arising from the software "
    "or its use.\n"
    "\n"
    "The full licence is in the file LICENSE that comes with the program.";

constexpr HelpTopic topics[] = {
    { HelpWindowId::About, about },
    { HelpWindowId::GettingStarted, gettingStarted },
    { HelpWindowId::Tips, tips },
    { HelpWindowId::UsingWaveTables, waveTables },
    { HelpWindowId::Harmonics, harmonics },
    { HelpWindowId::UsingWithOtherApps, otherApps },
    { HelpWindowId::FrequencyModulation, frequencyModulation },
    { HelpWindowId::SpecialEffects, specialEffects },
    { HelpWindowId::LegalStuff, legal },
};

} // namespace

std::span<const HelpTopic> helpTopics() { return topics; }

const char* helpTopicText(int32_t buttonId)
{
    for (const HelpTopic& topic : topics)
        if (topic.buttonId == buttonId)
            return topic.text;
    return nullptr;
}

} // namespace kalvitone
