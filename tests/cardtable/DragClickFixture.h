#pragma once

#include "CardTableFixture.h"

#include "cardtable/Click.h"
#include "cardtable/DragController.h"
#include "cardtable/MoveFinder.h"
#include "platform/Timer.h"

#include <QImage>

#include <map>
#include <set>
#include <string>

namespace orv::test {

// A presenter with a board picture: grabBoard answers from a plain image (a single
// colour, so composed frames can be checked pixel by pixel) and every sprite frame and
// message is written down.
class PointerPresenter : public RecordingPresenter {
public:
    PointerPresenter() : boardImage(1600, 1200, QImage::Format_RGB32) { boardImage.fill(qRgb(0, 128, 0)); }

    QImage grabBoard(const QRect& area) override
    {
        ++grabs;
        QImage out(area.size(), QImage::Format_RGB32);
        out.fill(boardColour);
        return out;
    }
    void showSprite(const QPoint& at, const QImage& image) override
    {
        frames.push_back({at, image});
        spriteShown = true;
    }
    void hideSprite() override { spriteShown = false; ++hides; }
    void dragAccepting(bool accepting) override { lastAccepting = accepting; }
    void showInformation(const QString& text, const QString& caption) override
    {
        messages.push_back(text);
        captions.push_back(caption);
    }

    struct Frame {
        QPoint at;
        QImage image;
    };
    QImage boardImage;
    QRgb boardColour = qRgb(0, 128, 0);
    std::vector<Frame> frames;
    std::vector<QString> messages, captions;
    bool spriteShown = false;
    bool lastAccepting = false;
    int grabs = 0;
    int hides = 0;
};

// Boards for the pointer tests, with checks that every scenario leaves the board sound:
// every card in exactly one pile, and an undo history that takes the board back to
// where the scenario started and forward again to where it ended.
class PointerTest : public CardTableTest {
protected:
    PointerTest() { board->SetPresenter(&screen); }
    ~PointerTest() override { board->SetPresenter(nullptr); }

    // Puts a card on a pile above everything, as a deal leaves it.
    TCard* put(TDeck* d, int rank, int suit, bool faceUp = true, int pack = 1)
    {
        TCard* c = CardTableTest::put(d, rank, suit, faceUp, pack);
        board->BringToFront(c);
        return c;
    }

    // Card -> (pile, position from the bottom, face) of every card in a pile.
    using Position = std::map<int, std::tuple<int, int, bool>>;

    Position position() const
    {
        Position pos;
        for (TDeck* d : board->Decks()) {
            int n = d->DuzizCount();
            for (TCard* c = d->TopCard; c; c = c->CardBelow)
                pos[c->CardID()] = {d->DeckID(), n--, c->Face()};
        }
        return pos;
    }

    // Every card reached from a pile lies in exactly that pile, once; the counts agree.
    void expectCardsSound() const
    {
        std::set<TCard*> seen;
        for (TDeck* d : board->Decks()) {
            int n = 0;
            for (TCard* c = d->TopCard; c; c = c->CardBelow) {
                ++n;
                EXPECT_TRUE(seen.insert(c).second) << "card " << c->CardID() << " lies in two piles";
                EXPECT_EQ(c->HostDeck, d) << "card " << c->CardID();
                ASSERT_LE(n, 104);
            }
            EXPECT_EQ(n, d->DuzizCount()) << "pile " << d->DeckID();
        }
        for (TCard* c : cards) {
            if (c->HostDeck) {
                EXPECT_TRUE(seen.count(c)) << "card " << c->CardID() << " thinks it is in a pile";
            }
        }
    }

    void startScenario()
    {
        board->ClearUndo();
        start = position();
        startCount = static_cast<int>(start.size());
    }

    // Cards sound; the same cards still in piles; Undo back to the start and Redo to
    // the end reproduce both positions.
    void expectBoardSound()
    {
        expectCardsSound();
        const Position end = position();
        EXPECT_EQ(static_cast<int>(end.size()), startCount) << "a card left the piles";
        EXPECT_FALSE(ctx->DuzizBusy);
        EXPECT_FALSE(board->MoveGroupOpen);
        int undone = 0;
        while (board->UndoIndex >= 0 && undone < 200) {
            board->Undo();
            ++undone;
        }
        EXPECT_EQ(position(), start) << "undo did not restore the start";
        int redone = 0;
        while (board->Redo() && redone < 200)
            ++redone;
        EXPECT_EQ(position(), end) << "redo did not restore the end";
        expectCardsSound();
    }

    // A CheckTimer handler, as a game installs it; returns the timer.
    TTimer* installCheckHandler()
    {
        TTimer* t = board->CheckTimer();
        t->SetOnTimer([] {});
        t->SetEnabled(true);
        return t;
    }

    PointerPresenter screen;
    Position start;
    int startCount = 0;
};

} // namespace orv::test
