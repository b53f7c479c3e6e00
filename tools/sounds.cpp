// The program's wave files, synthesised: 16-bit mono PCM at 22050 Hz.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tools/art.h"

namespace merro::art {

namespace {

// Builds short sound effects as buffers of doubles and writes them out as WAV files. A table in
// WriteSounds pairs a file name with a recipe function; the recipe mixes decaying or gliding tones
// through AddTone, with filtered noise in some cases, at whatever amplitude results. Finish then
// brings the buffer to its level and fades its ends, and WriteWav quantises it. Recipes share no
// state, and the noise starts from a fixed seed, so a rebuild repeats the same samples.
constexpr int kRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Every sound is scaled to this peak: loud enough, and never clipped.
constexpr double kPeak = 0.8;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }

// A deterministic white noise in [-1, 1].
class Noise {
 public:
  double Next() {
    // The unsigned arithmetic wraps modulo 2^32, and the sequence relies on that; a signed type
    // would make the overflow undefined.
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones of such a generator. The remaining 24 bits, 0 to
    // 16777215, divided by 8388608 give 0 to just under 2, shifted to be centred on zero.
    return static_cast<double>(state_ >> 8) / (1 << 23) - 1.0;
  }

 private:
  uint32_t state_ = 12345u;
};

// A two-pole resonant band-pass whose centre may change from sample to sample.
class BandPass {
 public:
  explicit BandPass(double q) : q_(q) {}
  // Call once per sample and in order, because the result depends on the two previous outputs. Use
  // a fresh object for each sound.
  double Step(double in, double centreHz) {
    const double w = kTwoPi * centreHz / kRate;
    // The pole radius: a higher q brings it closer to 1, which narrows the band and lengthens the
    // ringing. At 600 Hz with q 0.8, w is about 0.171 and r about 0.90. It stays below 1, and the
    // filter stable, as long as centre and q are positive.
    const double r = std::exp(-w / (2 * q_));
    const double y = (1 - r) * in + 2 * r * std::cos(w) * y1_ - r * r * y2_;
    // The older output must be saved before y1_ is overwritten.
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double q_;
  double y1_ = 0, y2_ = 0;
};

// Adds a sine whose frequency follows `hz(t)` and amplitude `amp(t)`, starting at `start`.
void AddTone(Samples& s, double start, double seconds, const std::function<double(double)>& hz,
             const std::function<double(double)>& amp) {
  // The phase is summed step by step, since sin(2 pi hz(t) t) would give the wrong pitch as soon
  // as hz changes with time.
  double phase = 0;
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  // Only ever grows the buffer, so tones may overlap and be added in any order without losing what
  // is already there.
  if (s.size() < first + count) s.resize(first + count, 0.0);
  // Every tone fades in and out over a few milliseconds of its own, so that neither its start
  // nor its end clicks, whatever its envelope.
  const double ramp = 0.004 * kRate;
  for (size_t i = 0; i < count; ++i) {
    // Both callbacks get seconds since the start of this tone, not of the buffer.
    const double t = static_cast<double>(i) / kRate;
    phase += kTwoPi * hz(t) / kRate;
    // With a ramp of 88.2 samples the first and the last sample are both scaled by 1/88.2, about
    // 0.011, and the middle by 1.
    const double edge = std::min({1.0, (i + 1) / ramp, (count - i) / ramp});
    s[first + i] += edge * amp(t) * std::sin(phase);
  }
}

// A struck partial: a short attack, then an exponential decay with time constant `tau`.
std::function<double(double)> Strike(double level, double tau, double attack = 0.002) {
  // Captures by value, as the returned function outlives the parameters. AddTone multiplies its
  // own 4 ms ramp on top, so an attack shorter than that does not make the onset any quicker than
  // the ramp allows.
  return [=](double t) { return level * std::min(1.0, t / attack) * std::exp(-t / tau); };
}

std::function<double(double)> Fixed(double hz) {
  return [=](double) { return hz; };
}

// A bell-like note: a fundamental with a few inharmonic partials.
void AddBell(Samples& s, double start, double hz, double level, double tau) {
  // Five time constants leave e^-5, under 1 % of the level, when the tone stops. The upper
  // partials decay faster and so may stop sooner.
  AddTone(s, start, tau * 5, Fixed(hz), Strike(level, tau));
  AddTone(s, start, tau * 3, Fixed(hz * 2.76), Strike(level * 0.35, tau * 0.5));
  AddTone(s, start, tau * 2, Fixed(hz * 5.40), Strike(level * 0.15, tau * 0.3));
}

// Scales to `level` of the common peak and puts short fades on both ends, so that no sound clicks.
Samples Finish(Samples s, double level) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  // A silent or empty buffer has no peak to divide by and is left as it is.
  if (peak > 0)
    for (double& v : s) v *= level * kPeak / peak;
  // Normally 22 samples in and 264 out. The limits of a quarter and a third keep the fades from
  // overlapping in a very short sound, and with an empty one both are 0 and the loops do not run.
  const size_t fadeIn = std::min(s.size() / 4, static_cast<size_t>(0.001 * kRate));
  const size_t fadeOut = std::min(s.size() / 3, static_cast<size_t>(0.012 * kRate));
  for (size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<double>(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
  return s;
}

Samples Metal() {
  Samples s;
  // Rows are frequency in Hz, level and decay time in seconds.
  const double partials[][3] = {{1870, 1.0, 0.09},
                                {2790, 0.6, 0.07},
                                {4150, 0.45, 0.05},
                                {5310, 0.3, 0.035},
                                {1240, 0.35, 0.06}};
  for (const auto& p : partials) AddTone(s, 0, 0.32, Fixed(p[0]), Strike(p[1], p[2], 0.0008));
  return s;
}

Samples GateWhoosh() {
  Samples s = Silence(0.42);
  Noise noise;
  BandPass filter(2.5);
  for (size_t i = 0; i < s.size(); ++i) {
    // Here t is the fraction of the sound from 0 to 1, while the tone below gets seconds. The
    // centre rises with its square: 300 Hz at the start, 950 halfway, nearly 2900 at the end.
    const double t = static_cast<double>(i) / s.size();
    const double centre = 300 + 2600 * t * t;
    s[i] = filter.Step(noise.Next(), centre) * std::sin(std::numbers::pi * t);
  }
  AddTone(
      s, 0, 0.42, [](double t) { return 220 + 900 * t; },
      [](double t) { return 0.05 * std::sin(std::numbers::pi * t / 0.42); });
  return s;
}

Samples ChangerShimmer() {
  Samples s;
  const double notes[] = {1047, 1319, 1568, 2093, 1568, 2637};
  // Notes start 45 ms apart but last 350 ms, so they ring into one another.
  for (int i = 0; i < 6; ++i)
    AddTone(
        s, 0.045 * i, 0.35,
        [=](double t) { return notes[i] * (1 + 0.01 * std::sin(kTwoPi * 9 * t)); },
        Strike(0.5, 0.08, 0.006));
  return s;
}

Samples Rising() {
  Samples s;
  // An exponential glide, even to the ear: 420 Hz triples to 1260 over the 0.32 s.
  auto hz = [](double t) { return 420 * std::pow(3.0, t / 0.32); };
  auto amp = [](double t) { return std::min(1.0, t / 0.02) * (1 - 0.5 * t / 0.32); };
  AddTone(s, 0, 0.32, hz, amp);
  AddTone(
      s, 0, 0.32, [&](double t) { return 2 * hz(t); }, [&](double t) { return 0.25 * amp(t); });
  return s;
}

Samples Falling() {
  Samples s;
  // Glides from 1200 Hz down to about 343, again by equal ratios in equal times.
  auto hz = [](double t) { return 1200 * std::pow(1.0 / 3.5, t / 0.38); };
  auto amp = [](double t) { return std::min(1.0, t / 0.02) * (1 - 0.6 * t / 0.38); };
  AddTone(s, 0, 0.38, hz, amp);
  AddTone(
      s, 0, 0.38, [&](double t) { return 1.5 * hz(t); }, [&](double t) { return 0.3 * amp(t); });
  return s;
}

Samples Thunk() {
  Samples s;
  AddTone(
      s, 0, 0.26, [](double t) { return 55 + 90 * std::exp(-t / 0.03); }, Strike(1.0, 0.07, 0.002));
  AddTone(s, 0, 0.12, Fixed(310), Strike(0.25, 0.025));
  Noise noise;
  BandPass filter(0.8);
  // Writes straight into the buffer, so the 0.26 s tone above must come first to give it its
  // length.
  for (size_t i = 0; i < static_cast<size_t>(0.05 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[i] += 0.5 * filter.Step(noise.Next(), 600) * std::exp(-t / 0.012);
  }
  return s;
}

Samples Zap() {
  Samples s = Silence(0.22);
  Noise noise;
  BandPass filter(3);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Falls from 1840 Hz to about 213 by the end; the noise band follows at twice this pitch.
    const double hz = 1700 * std::exp(-t / 0.07) + 140;
    phase += kTwoPi * hz / kRate;
    // A soft square wave: the sine's sign with rounded edges.
    const double tone = std::tanh(3 * std::sin(phase));
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.07);
    s[i] = env * (0.7 * tone + 0.5 * filter.Step(noise.Next(), hz * 2));
  }
  return s;
}

Samples Bump() {
  Samples s;
  AddTone(
      s, 0, 0.1, [](double t) { return 120 + 80 * std::exp(-t / 0.02); },
      Strike(1.0, 0.025, 0.002));
  AddTone(s, 0, 0.06, Fixed(640), Strike(0.12, 0.01));
  return s;
}

Samples Buzz() {
  Samples s = Silence(0.3);
  double phase1 = 0, phase2 = 0;
  BandPass soften(0.7);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The two tones, 98 and 104 Hz, beat against each other six times a second, which makes the
    // sound rough.
    phase1 += kTwoPi * 98 / kRate;
    phase2 += kTwoPi * 104 / kRate;
    const double raw = std::tanh(4 * std::sin(phase1)) + std::tanh(4 * std::sin(phase2));
    // Two short pulses, "nuh-uh", with a smooth dip between them.
    const double dip = std::clamp(std::abs(t - 0.14) / 0.025, 0.0, 1.0);
    // Smoothstep: flat at 0 and 1 and 0.5 at the midpoint, so the gate closes at 0.14 s and
    // reopens without a corner.
    const double gate = dip * dip * (3 - 2 * dip);
    const double env = std::min(1.0, t / 0.01) * gate * (1 - 0.4 * t / 0.3);
    s[i] = env * soften.Step(raw, 500);
  }
  return s;
}

Samples Chime() {
  Samples s;
  const double notes[] = {1047, 1319, 1568, 2093};
  for (int i = 0; i < 4; ++i) AddBell(s, 0.09 * i, notes[i], i == 3 ? 1.0 : 0.7, 0.28);
  // The last bell would run to 0.27 + 1.4 = 1.67 s. This cuts its tail, and its own fade with it,
  // so the fade in Finish is what ends the sound smoothly.
  s.resize(static_cast<size_t>(1.6 * kRate), 0.0);
  return s;
}

Samples Tick() {
  Samples s;
  AddTone(s, 0, 0.05, Fixed(2600), Strike(1.0, 0.006, 0.0005));
  AddTone(s, 0, 0.05, Fixed(1300), Strike(0.5, 0.01, 0.0005));
  return s;
}

// A brass-like note: a few harmonics, a soft attack and a little vibrato.
void AddHorn(Samples& s, double start, double seconds, double hz, double level) {
  for (int h = 1; h <= 5; ++h) {
    AddTone(
        s, start, seconds,
        [=](double t) { return h * hz * (1 + 0.004 * std::sin(kTwoPi * 5.5 * t)); },
        [=](double t) {
          const double attack = std::min(1.0, t / 0.025);
          // Falls to zero over the last 60 ms, so a 0.14 s note holds its full level only from 25
          // to 80 ms.
          const double release = std::clamp((seconds - t) / 0.06, 0.0, 1.0);
          return level / h * attack * release * (h == 1 ? 1.0 : 0.8);
        });
  }
}

Samples Fanfare() {
  Samples s;
  AddHorn(s, 0.00, 0.14, 392, 0.6);
  // Starts 10 ms after the previous note ends, which keeps the repeated pitch audible as separate
  // notes.
  AddHorn(s, 0.15, 0.14, 392, 0.6);
  AddHorn(s, 0.30, 0.14, 392, 0.6);
  AddHorn(s, 0.45, 0.30, 523, 0.8);
  AddHorn(s, 0.78, 0.16, 659, 0.7);
  AddHorn(s, 0.96, 0.70, 784, 0.9);
  AddHorn(s, 0.96, 0.70, 523, 0.5);
  return s;
}

Samples Gong() {
  Samples s;
  // Frequency, level and decay time again. The pair at 96 and 98.5 Hz beats 2.5 times a second,
  // giving the slow waver.
  const double partials[][3] = {{96, 1.0, 1.3},  {141, 0.7, 1.1}, {197, 0.55, 0.9},
                                {254, 0.4, 0.8}, {331, 0.3, 0.6}, {419, 0.2, 0.45},
                                {98.5, 0.5, 1.4}};
  for (const auto& p : partials)
    AddTone(
        s, 0, 3.2, [=](double t) { return p[0] * (1 + 0.015 * std::exp(-t / 0.3)); },
        Strike(p[1], p[2], 0.012));
  Noise noise;
  BandPass filter(1.2);
  for (size_t i = 0; i < static_cast<size_t>(0.08 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[i] += 0.3 * filter.Step(noise.Next(), 900) * std::exp(-t / 0.02);
  }
  return s;
}

bool WriteWav(const Samples& samples, const std::string& path) {
  std::vector<uint8_t> out;
  // Appends the low bytes first, as WAV requires, whatever the byte order of the host.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes: of the 44 header bytes, 36 count.
  put(36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kRate, 4);
  // Bytes per second, then bytes per sample frame, then bits per sample; these must change
  // together with the sample format.
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(dataBytes, 4);
  for (double v : samples) {
    // Scaling by 32767 keeps both signs in 16-bit range: 0.8 becomes 26214 and -1 becomes -32767.
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767);
    put(static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFFu, 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace

// File names are appended to `dir` as it stands, so it must end with a path separator.
bool WriteSounds(const std::string& dir) {
  // The level of each sound against the common peak: steady tones are held lower than struck
  // ones so that they do not sound louder.
  const struct {
    const char* name;
    Samples (*make)();
    double level;
  } sounds[] = {{"Metal1.wav", Metal, 1.0},
                {"gate2.wav", GateWhoosh, 1.0},
                {"gate4.wav", ChangerShimmer, 0.9},
                {"timeinc2.wav", Rising, 0.7},
                {"timedec1.wav", Falling, 0.7},
                {"const1.wav", Thunk, 1.0},
                {"zot1.wav", Zap, 0.9},
                {"japablk2.wav", Bump, 0.8},
                {"non.wav", Buzz, 0.65},
                {"Fini.wav", Chime, 1.0},
                {"clock.wav", Tick, 0.9},
                {"End.wav", Fanfare, 0.9},
                {"gong.wav", Gong, 1.0}};
  // In the loop the write stands left of &&, so one failure does not keep the later files from
  // being written.
  bool ok = true;
  for (const auto& sound : sounds)
    ok = WriteWav(Finish(sound.make(), sound.level), dir + sound.name) && ok;
  return ok;
}

}  // namespace merro::art
