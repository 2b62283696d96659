#pragma once

#include "cardtable/BoardPresenter.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv::test {

enum Suit { Clubs = 1, Diamonds = 2, Hearts = 3, Spades = 4 };

inline int face(int rank, int suit) { return (suit << 8) | rank; }

// A presenter that writes down what the engine asked of the screen and speakers.
class RecordingPresenter : public BoardPresenter {
public:
    void playWave(WaveId which) override { waves.push_back(which); }
    void slideCard(TCard&, TDeck&, TDeck&, QPoint from, QPoint to, int steps) override
    {
        slides.push_back({from, to, steps});
    }
    void pause(int ms) override { pausedMs += ms; }
    void nudgePointer() override { ++nudges; }
    void drawSelected(TCard&) override { ++selectedDraws; }
    void drawHighlighted(TCard&, bool) override { ++highlightDraws; }
    void showDeckCount(const QString& text) override { deckCount = text; }
    void setCursor(TBoardItem&, int cursor) override { cursors.push_back(cursor); }

    struct Slide {
        QPoint from, to;
        int steps;
    };
    std::vector<WaveId> waves;
    std::vector<Slide> slides;
    int pausedMs = 0;
    int nudges = 0;
    int selectedDraws = 0;
    int highlightDraws = 0;
    QString deckCount;
    std::vector<int> cursors;
};

// An isolated engine context and a board with two packs of numbered cards:
// CardID (pack - 1) * 52 + (suit - 1) * 13 + rank, all face down and in no pile.
class CardTableTest : public ::testing::Test {
protected:
    CardTableTest()
    {
        board = std::make_unique<TBoard>();
        for (int pack = 1; pack <= 2; ++pack)
            for (int suit = 1; suit <= 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank) {
                    TCard* c = board->CreateCard();
                    c->SetCardFace(face(rank, suit));
                    c->SetCardID((pack - 1) * 52 + (suit - 1) * 13 + rank);
                    c->Hide();
                    cards.push_back(c);
                }
    }

    // The card of a rank and suit from the given pack.
    TCard* card(int rank, int suit, int pack = 1) const
    {
        return cards[static_cast<size_t>((pack - 1) * 52 + (suit - 1) * 13 + rank - 1)];
    }

    // Puts a card on a pile (no record), turned as asked.
    TCard* put(TDeck* d, int rank, int suit, bool faceUp = true, int pack = 1)
    {
        TCard* c = card(rank, suit, pack);
        c->SetFace(faceUp);
        d->AddCard(c);
        c->Show();
        return c;
    }

    // The pile from the bottom up as "rank/suit" words, face-down cards in brackets.
    static std::string describe(const TDeck* d)
    {
        std::vector<std::string> words;
        for (TCard* c = d->TopCard; c; c = c->CardBelow) {
            std::string w = std::to_string(c->CardID());
            words.push_back(c->Face() ? w : "(" + w + ")");
        }
        std::string out;
        for (auto it = words.rbegin(); it != words.rend(); ++it)
            out += (out.empty() ? "" : " ") + *it;
        return out;
    }

    ScopedEngineContext ctx;
    std::unique_ptr<TBoard> board;
    std::vector<TCard*> cards;
};

} // namespace orv::test
