#pragma once

// The standard input, output and error belong to the program that hosts the plug-ins: what it writes there (audio,
// listings, messages) is what the user asked for. A plug-in that closes one of them, or points it elsewhere, would
// lose that, and a file that the host opened next would take the freed number and receive what others write to it;
// one that makes them non-blocking fails the host's writes into a full pipe.
// Nor may it change what a write to a reader that went away does (the host takes it as a failure, and ends nothing),
// nor what an interruption, a termination or a hang-up does (the host ends its session in its own way, and saves what
// it was asked to). So the thread that keeps them puts each back as it was after every call into foreign code that it
// makes. And what foreign code prints to standard output, on any thread, would mix into the audio or the listing
// there: the program writes its own standard output through a copy that no foreign code knows of, and the standard
// output that all other code sees leads to the standard error.
namespace Quarx::Platform::StandardDescriptors {

/// [main] Takes a copy of each standard descriptor that is open, and the handling of the signal of a broken pipe and
/// of the signals that end the program (SIGINT, SIGTERM, SIGHUP), before any foreign code runs, and makes the calling
/// thread the one that puts them back. Taking them again replaces what was taken.
void Keep();

/// [main] After `Keep`: points the standard output at the kept standard error, for all code but the program's own,
/// which writes what was asked for there through `GetKept(STDOUT_FILENO)`; so what a plug-in or a library prints to
/// standard output reaches the user as a message. `PutBack` keeps it so, and `Keep` takes the program's own standard
/// output again. Does nothing where either was not open when kept.
void SendStrayOutputToErrors();

/// [main] Takes the handling of the signals that end the program as it is now, in place of what was taken: called by
/// the host each time that it changes that handling itself, so that what it puts back is the host's own.
void KeepEndingSignals();

/// [any] On the thread that kept them, puts back each standard descriptor that no longer leads to the file that it
/// led to when kept (the standard output to the standard error's, once stray output goes there), its file status flags
/// (such as `O_NONBLOCK`) where they changed, and the handling of each kept signal where it changed; elsewhere, and
/// before `Keep`, does nothing. Allocates nothing.
void PutBack() noexcept;

/// [any] The kept copy of the standard descriptor, which no foreign code knows of, or the descriptor itself where none
/// was kept. May be called from a signal handler.
int GetKept(int descriptor) noexcept;

} // namespace Quarx::Platform::StandardDescriptors
