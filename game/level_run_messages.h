// The texts, captions and sound files of the level run, the pass codes and the Pass Word dialog.
#pragma once

namespace merro::run_text {

// The level card and the main window's time label.
inline constexpr char kLevelTitle[] = "Level ";
inline constexpr char kPassCodeLine[] = "Pass code: ";
inline constexpr char kTimePrefix[] = "Time  ";
inline constexpr char kTickPrefix[] = "Time ";
inline constexpr char kUnlimited[] = "UNLIMITED";

// The board's message while the next level is waited for.
inline constexpr char kSolvedIn[] = "Solved in ";
inline constexpr char kSolvedMove[] = " move";
inline constexpr char kSolvedMoves[] = " moves";
inline constexpr char kNewBest[] = ",\nnew best";

// The countdown running out.
inline constexpr char kTimeOver[] = "Time Over!  Do You Want to restart ?";
inline constexpr char kTimeOverTitle[] = "Time Over";

// The end of the game.
inline constexpr char kGameSolved[] =
    "Yepeee!  You've zoted all the blocks in this game!  Click OK to see the zot password.";
inline constexpr char kPasswordIs[] = "The password is: ";

// The Pass Code command and the Pass Word dialog.
inline constexpr char kNumbersOnly[] = "Enter numbers only.";
inline constexpr char kNumbersOnlyTitle[] = "Bad Code";
inline constexpr char kIncorrectCode[] = "Incorrect passcode !";
inline constexpr char kIncorrectCodeTitle[] = "Incorrect";
inline constexpr char kIncorrectPassword[] = "Incorrect pass word";
inline constexpr char kIncorrectPasswordTitle[] = "Wrong";
inline constexpr char kPassCodeCaption[] = "Pass Code";
inline constexpr char kPassCodePrompt[] = "Please Enter a passcode for a level.";

// Sounds.
inline constexpr char kClockSound[] = "clock.wav";
inline constexpr char kSolvedSound[] = "Fini.wav";
inline constexpr char kEndSound[] = "End.wav";

}  // namespace merro::run_text
