// The texts shown by the Help menu's commands and the captions of the About box.
#pragma once

namespace merro::text {

inline constexpr char kBrowserFailed[] = "Browser could not be started";
inline constexpr char kMailFailed[] = "Mail program could not be started";

inline constexpr char kAboutCaption[] = "About Merro Zot";
inline constexpr char kAboutTitle[] = "Merro Zot";
inline constexpr char kAboutTagline[] = "A sliding-block puzzle with a mind of its own";
inline constexpr char kVersionPrefix[] = "Version ";
inline constexpr char kCopyrightSign[] = "\xC2\xA9";  // ©
inline constexpr char kYearLine[] = "2026  The Merro Zot developers";
inline constexpr char kWebLabel[] = "Web:";
inline constexpr char kMailLabel[] = "Mail:";
inline constexpr char kOk[] = "OK";

}  // namespace merro::text
