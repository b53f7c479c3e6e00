// The texts, titles and captions shown by opening games, start-up and the window layout.
#pragma once

namespace merro::text {

// Fixed wording for captions, message boxes and menu tags, kept as constants so that the code
// which shows a text holds no wording of its own. Some entries are whole messages, while others
// are pieces that only make sense joined to a value.
inline constexpr char kProgramTitle[] = "Merro Zot";
// Goes before a name and the suffix after it: "Game.zot" between the two gives "Merro Zot
// [Game.zot]".
inline constexpr char kCaptionPrefix[] = "Merro Zot [";
inline constexpr char kCaptionSuffix[] = "]";
inline constexpr char kOpenAndStartTitle[] = "Open And Start";

inline constexpr char kReservedFile[] =
    "This file is a temporary file used by Merro Zot. You can not open it.";
inline constexpr char kMissingFile[] = "This file does not exist. Check the path and file name";
inline constexpr char kMissingFileTitle[] = "Error";
// Ends in a colon, so the error's own text has to follow.
inline constexpr char kErrorOccurred[] = "The following error occurred:";
inline constexpr char kNotWritable[] =
    "Be sure that the file (or it's path) is not read only or write protected, or an other "
    "program is using the file.";
inline constexpr char kDamagedFile[] =
    "Warning. Could not open the file. It is either damaged or is not a standard ZOT file.";
inline constexpr char kDamagedFileTitle[] = "File Error";

inline constexpr char kAlreadyOpen[] = "Merro zot is already open.";
// Ends in a colon because the file's name is to follow it.
inline constexpr char kNoTileSheet[] =
    "The picture of the tiles could not be loaded, so Merro Zot can not start. Make sure that "
    "this file is in the program's directory and is a readable picture:";
inline constexpr char kNoSplashPicture[] =
    "The splash picture could not be loaded; Merro Zot starts without it. Make sure that this "
    "file is in the program's directory and is a readable picture:";

// Menu tags read as values.
inline constexpr char kTrue[] = "True";
inline constexpr char kFalse[] = "False";
// The trailing space is part of the value, so a comparison with "No" fails.
inline constexpr char kNotRecording[] = "No ";

}  // namespace merro::text
