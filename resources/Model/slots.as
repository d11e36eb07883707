// Hands out the track slots, so that no two instances ever share one. slots.inc describes the messages.

const int kSlotCount = $SLOT_COUNT$;
const int kTicketUnit = $TICKET_UNIT$;
const int kNone = 0;
const int kGone = 0;

// The ticket in each slot, from index 1 on.
array<int> holders(kSlotCount + 1, kNone);

// The tickets of the instances that are alive, with a slot or without.
array<int> living;

// The first slot that the ticket holds; for kNone that is the first free one.
int FindSlot(int ticket) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (holders[slot] == ticket)
            return slot;
    }
    return kNone;
}

void GiveFirstFreeSlot(int ticket) {
    const int slot = FindSlot(kNone);
    if (slot != kNone)
        holders[slot] = ticket;
    notice = ticket * kTicketUnit + slot;
    notice = 0;
}

// Whoever asks gets the slot, and its holder moves on. Refusing would keep a host that creates all instances before
// it restores their states from bringing a session back as it was.
void Move(int ticket, int slot) {
    holders[FindSlot(ticket)] = kNone;
    if (slot == kNone || slot > kSlotCount)
        return;

    const int displaced = holders[slot];
    holders[slot] = ticket;
    if (displaced != kNone)
        GiveFirstFreeSlot(displaced);
}

void PublishUse() {
    int bits = 0;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (holders[slot] != kNone)
            bits |= 1 << slot;
    }
    used = bits;
}

void Count(int ticket, bool alive) {
    const int index = living.find(ticket);
    if (alive && index < 0)
        living.insertLast(ticket);
    else if (!alive && index >= 0)
        living.removeAt(index);
    instances = int(living.length());
}

void OnRequest() {
    const int message = int(double(request));
    const int ticket = message / kTicketUnit;
    const int part = message % kTicketUnit;
    if (ticket == int(double(next_ticket))) {
        next_ticket += 1;
        GiveFirstFreeSlot(ticket);
    } else if (ticket > 0) {
        Move(ticket, part == kGone ? kNone : part - 1);
    }
    if (ticket > 0)
        Count(ticket, part != kGone);
    PublishUse();
}
