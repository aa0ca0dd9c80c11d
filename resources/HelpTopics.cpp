/*
 * Keeps the help wording in the executable as compile-time string literals, so showing a topic
 * needs no file and cannot fail while loading. Each literal opens with its title line, and a
 * constant table pairs the texts that have a button with that button's identifier. A caller either
 * walks the table through helpTopics() or hands a pressed button's identifier to helpTopicText(),
 * which searches the same table. The text on the main window stays outside the table and has its
 * own accessor. The functions give out views of static data: nothing is allocated, the caller
 * frees nothing, and calls may come in any order.
 */
#include "resources/HelpTopics.h"

#include "KalvitoneVersion.h"
#include "resources/HelpWindowIds.h"

namespace kalvitone {

namespace {

// UTF-8. A button's name keeps its parts on one line: "Play\u00A0>>" has a no-break space.
constexpr const char* about =
    "Kalvitone 1.0\n"
    "\n"
    "Sound effects, made on your desktop.\n"
    "\n"
    "Everything happens in one window: set up a sound of at most ten seconds, listen to it with "
    "Play\u00A0>>, and when it is right, paste it into your project from the clipboard or write it "
    "out as a Wave file.\n"
    "\n"
    "Version " KALVITONE_VERSION;

constexpr const char* gettingStarted =
    "Getting Started\n"
    "\n"
    "Turn the sound off in a film or a game and much of its life goes with it. A door needs its "
    "slam, a spaceship its hum, a button its click.\n"
    "\n"
    "What you make here is yours to use in your own work: Copy puts the sound on the clipboard "
    "for pasting, Export... writes it to a Wave file. Load a few of them into a wave editor and "
    "you can layer them into richer effects.\n"
    "\n"
    "Do not be afraid to experiment. Drag a scroll bar, tick a box, then press Play\u00A0>>: the "
    "whole sound is worked out again from your settings every time, so you hear each change "
    "straight away. If you lose your way, Clear takes you back to where you began.";

// The list is plain text: dash, space and empty line are all in the literals. Adjacent literals
// are joined with nothing between them, so a sentence broken across source lines must keep its
// space before the closing quote.
constexpr const char* tips =
    "Tips\n"
    "\n"
    "- The character of a sound comes mostly from its base waveform, so begin in that editor. "
    "Recordings of real sounds, looked at in a wave editor, are full of shapes worth copying.\n"
    "\n"
    "- Let the pitch rise and fall with the frequency modulation curve.\n"
    "\n"
    "- Begin with nearly everything switched off and bring in one option after another.\n"
    "\n"
    "- Harmonics, noise and echo take the thinness out of a plain tone.\n"
    "\n"
    "- Fix the length of the sound before you draw the envelope that sets its loudness.\n"
    "\n"
    "- Layer several sounds in a wave editor when one alone is not enough.";

// The title line repeats the caption of the topic's button in the help window template, as it does
// for the other button topics except About. Change the two together.
constexpr const char* waveTables =
    "Using Wave Tables\n"
    "\n"
    "Under every sound lies a wave shape: the base waveform, one period of it, played again and "
    "again at the base frequency. In the waveform editor you draw that shape yourself or pick "
    "one of the presets and change it.\n"
    "\n"
    "Each blue handle pulls the curve up or down. With few handles (a low resolution) one drag "
    "reshapes a broad part of the curve; raise the resolution to work on small details.\n"
    "\n"
    "Smooth rounds off hard corners. Normalize enlarges the shape until its highest point "
    "reaches the edge of the window.\n"
    "\n"
    "Save a shape as a table file (.tbl) to load it again in another sound.";

// The row count and the limits are typed by hand, so a change to the harmonic rows needs an edit
// here too. By this text, a base of 440 Hz reaches from about 23 Hz (440 / 19) to 8360 Hz (440 *
// 19).
constexpr const char* harmonics =
    "Harmonics\n"
    "\n"
    "Add to a tone some copies of itself at other pitches, each a fixed multiple of the "
    "original, and it gains body and depth.\n"
    "\n"
    "The eight rows of the Harmonics group are eight such copies; the check box of a row turns "
    "it on. Its left scroll bar picks the multiple, anywhere from 1/19 to 19 times the base "
    "frequency, and its right scroll bar how loud it is, in percent of the base tone's volume.";

constexpr const char* otherApps =
    "Using With Other Apps\n"
    "\n"
    "Think of these sounds as ingredients: trim, stack and polish them in a wave editor, or drop "
    "them as they are into a presentation or a video.\n"
    "\n"
    "A sound leaves the program in one of two ways:\n"
    "\n"
    "- Export... writes a Wave file (.wav), a format almost every audio and video program "
    "reads.\n"
    "\n"
    "- Copy places the sound on the clipboard as wave audio; paste it into the other program.";

// By the text's definition, a base of 400 Hz with Min 50 and Max 150 puts the bottom of the pane
// at 200 Hz and the top at 600 Hz. The two Auto bars have no captions and are described by their
// place, so moving them in the main window template makes this wrong.
constexpr const char* frequencyModulation =
    "Frequency Modulation (FM)\n"
    "\n"
    "The FM curve is the pitch of the sound from its start to its end. At the bottom of the "
    "pane the sound plays at its lowest frequency, at the top at its highest.\n"
    "\n"
    "Min and Max decide what lowest and highest mean, each in percent of the base frequency. "
    "With Log ticked the curve works on a logarithmic scale.\n"
    "\n"
    "Auto makes the pitch wobble. The scroll bar next to it is the speed of the wobble; the one "
    "at the far right is its depth, as a part of the distance between Min and Max.\n"
    "\n"
    "Like the other curves, an FM curve can be saved to and loaded from a table file (.tbl).";

// Two controls are captioned "Filter", one for the noise and one for the output; separate
// paragraphs keep them apart.
constexpr const char* specialEffects =
    "Special Effects\n"
    "\n"
    "Noise Generator: noise, smoothed and shaped, is the stuff of thunder, roaring motors and "
    "escaping steam. Mix is its strength, Rate how fast it varies, Filter how soft it sounds.\n"
    "\n"
    "Echo: a long delay puts the sound in a big hall; a short one makes it boom.\n"
    "\n"
    "Filter takes the edge off the whole sound. Distortion adds grit, the sound of an "
    "overdriven speaker. Boost raises the loudness and clips what sticks out.\n"
    "\n"
    "Stereo: tick it and the finished sound is placed in space; the direction scroll bar turns "
    "it, in degrees, towards the listener's left or right.";

// The name and number in this text are literals; KALVITONE_VERSION goes into the About text alone.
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

// A table entry needs a button identifier, so this text is not in topics and helpTopicText() can
// never return it.
constexpr const char* theWindow =
    "Menus, Undo and the Waveform\n"
    "\n"
    "Generators (toolbar, Ctrl+1 ... Ctrl+0) make a new sound of their kind, Randomize (Ctrl+R) "
    "any sound, Mutate (Ctrl+M) a variation. The Library has finished sounds; View > Sounds "
    "lists the ones you made. Shift+F10 or a right click locks a control against both.\n"
    "\n"
    "The menus show every command's keys. File reopens recent sounds and the last one; quitting "
    "asks about unsaved changes. Ctrl+Z undoes any change (a drag on a scroll bar is one), "
    "Ctrl+Y redoes it.\n"
    "\n"
    "Below the controls is the sound last played, copied or exported; drag it into another "
    "program as a Wave file. Sound menu: Play on Change plays every change; a sound with noise "
    "is the same each time unless Fresh Noise Each Render is on; Make Variations writes takes "
    "to a folder; Seamless Loops loops without a dip.\n"
    "\n"
    "Ctrl+Shift+C copies the sound as text, Ctrl+Shift+V pastes one. Drop a .kvt, .json or sound "
    "text on the window to load it, a .tbl on a curve. Tab reaches every control; the arrow keys "
    "move scroll bars and curve handles.";

// Rows follow the help window's buttons from top to bottom, and helpTopics() exposes that order.
// The identifiers do not ascend (2, 11, 8, 13, ...), so the table cannot be searched by halves.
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

const char* windowHelpText() { return theWindow; }

const char* helpTopicText(int32_t buttonId)
{
    // The first match wins, so identifiers must be unique in the table. For 8 the third row
    // matches and gives the tips.
    for (const HelpTopic& topic : topics)
        if (topic.buttonId == buttonId)
            return topic.text;
    // Exit (1) and TopicText (1070) are help window controls without a row and end here, so a
    // caller must test the result before making a string of it.
    return nullptr;
}

} // namespace kalvitone
