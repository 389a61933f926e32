#pragma once

#include "model/common/composition.h"
#include "model/common/errors.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace common {

// What a matrix is made of, made when asked for: building the names of the
// factors costs more than composing them, and most matrices are never explained.
using FactorsMaker = std::function<std::vector<Factor>()>;

// What a workspace keeps of the matrices it applied to its figure, beside its
// last matrix: what that matrix is made of ("Složení transformace"), the product
// of every matrix applied since the original, and the figure as it was before
// the last matrix moved it ("Přehrát"). `Matrix` is a 3 x 3 or 4 x 4 matrix with
// its cells row by row. A plain value: a snapshot of the way back holds a copy.
template <typename Matrix, typename Figure>
class AppliedMatrices {
public:
    static constexpr int N = std::tuple_size_v<decltype(Matrix::cells)> == 9 ? 3 : 4;
    static_assert(std::size_t(N * N) == std::tuple_size_v<decltype(Matrix::cells)>);
    // The workspace's identity and product (`product(a, b)` applies a first), kept
    // once beside the workspace's record: a snapshot holds only where they are.
    struct Algebra {
        Matrix identity;
        Matrix (*product)(const Matrix& a, const Matrix& b);
    };

    explicit AppliedMatrices(const Algebra& algebra) : algebra_(&algebra), since_(algebra.identity) {}

    // A step of a track bar. The steps of one kind in one gesture (a drag of the
    // bar, a burst of key steps on it) are one action: one factor with their
    // whole amount, whose matrix is the product of their matrices.
    struct Step {
        std::uint64_t gesture = 0; // the way back's open gesture (0: none, a step alone)
        int kind = 0;              // the bar and its option
        double amount = 0.0;       // an angle, a move, a shear, or a scale's factor
        bool multiplies = false;   // a scale's factors multiply; other amounts add
        // The factor of a whole amount (its cells are then the steps' product).
        std::function<Factor(double total)> factor;
    };

    // The matrix about to be applied is made of these factors (a press, a
    // matrix of the user's own); a matrix applied without them is "Matice".
    void Composing(FactorsMaker factors)
    {
        applying_ = std::move(factors);
        step_.reset();
    }
    void Composing(const QString& name, const Matrix& m)
    {
        Composing([name, m] { return std::vector<Factor>{MakeFactor(name, m, N)}; });
    }
    // The matrix about to be applied is a track bar's step.
    void ComposingStep(Step step)
    {
        applying_ = nullptr;
        step_ = std::move(step);
    }
    // Forgets what Composing said, for a matrix that was not applied.
    void Refused()
    {
        applying_ = nullptr;
        step_.reset();
    }
    // Moves `figure` (none: nothing to move) by `last`, made of what Composing
    // said. A result that would not be finite is refused whole: the figure stays,
    // `last` becomes `before` again and RangeError is raised.
    void Apply(Figure* figure, Matrix& last, const Matrix& before)
    {
        auto unmoved = figure ? std::make_shared<const Figure>(*figure) : nullptr;
        if (figure && !figure->Transform(last)) {
            last = before;
            Refused();
            throw RangeError();
        }
        since_ = algebra_->product(since_, last);
        if (step_) {
            const Step step = std::move(*step_);
            step_.reset();
            Stepped(step, figure, last, std::move(unmoved));
            return;
        }
        before_ = std::move(unmoved);
        factors_ = applying_ ? std::move(applying_) : FactorsMaker([last] {
            return std::vector<Factor>{MakeFactor(QStringLiteral("Matice"), last, N)};
        });
        applying_ = nullptr;
        action_ = last;
        gesture_.reset();
    }
    // "Vlastní matice": `m` becomes `last` and moves `figure`, as one command of the
    // way back (`Command`), after which `changed` announces it; false, and nothing
    // done, without a figure.
    template <typename Command>
    bool ApplyOwn(Figure* figure, Matrix& last, const Matrix& m, void (*changed)())
    {
        return ApplyComposed<Command>(figure, last, m, [m] {
            return std::vector<Factor>{MakeFactor(QStringLiteral("Vlastní matice"), m, N)};
        }, changed);
    }
    // "Řetězec transformací": the product of `factors` (the first acts first)
    // becomes `last` and moves `figure`, as ApplyOwn does, and the factors are
    // what it is made of.
    template <typename Command>
    bool ApplyChain(Figure* figure, Matrix& last, std::vector<Factor> factors, void (*changed)())
    {
        Matrix m = algebra_->identity;
        for (const Factor& f : factors) {
            Matrix step;
            std::copy(f.cells.begin(), f.cells.begin() + N * N, step.cells.begin());
            m = algebra_->product(m, step);
        }
        return ApplyComposed<Command>(figure, last, m, [factors = std::move(factors)] { return factors; }, changed);
    }
    template <typename Command>
    bool ApplyComposed(Figure* figure, Matrix& last, const Matrix& m, FactorsMaker factors, void (*changed)())
    {
        if (!figure)
            return false;
        const Command command;
        const Matrix before = last;
        last = m;
        Composing(std::move(factors));
        Apply(figure, last, before);
        changed();
        return true;
    }
    // The figure is the original again ("Obnovit původní"), the identity its last matrix.
    void Restored(const Figure& original)
    {
        factors_ = [identity = algebra_->identity] {
            return std::vector<Factor>{MakeFactor(QStringLiteral("Návrat k původnímu tvaru"), identity, N)};
        };
        action_ = algebra_->identity;
        gesture_.reset();
        since_ = algebra_->identity;
        before_ = std::make_shared<const Figure>(original);
    }
    // A new original (closed, loaded) or none: nothing applied to it yet, and
    // nothing composed.
    void NewOriginal()
    {
        since_ = algebra_->identity;
        Cleared();
    }
    // The figure shown was not made by a matrix (cleared, discarded, loaded):
    // nothing composed since.
    void Cleared()
    {
        before_.reset();
        factors_ = nullptr;
        action_.reset();
        gesture_.reset();
    }
    // Back to a workspace as it starts.
    void Clear()
    {
        applying_ = nullptr;
        step_.reset();
        NewOriginal();
    }

    const Matrix& SinceOriginal() const { return since_; }
    const std::shared_ptr<const Figure>& BeforeLast() const { return before_; }
    // The product of the last action's factors (a press's matrix, a drag's steps
    // together); none when nothing has been composed.
    std::optional<Factor> ActionMatrix() const
    {
        if (!action_)
            return std::nullopt;
        return MakeFactor(QString(), *action_, N);
    }

    // "Složení transformace": the last action's factors and product, or that
    // nothing has been composed, then the product since the original.
    QStringList CompositionText() const
    {
        const Factor since = MakeFactor(QString(), since_, N);
        if (!action_)
            return common::NothingComposedText(since);
        return common::CompositionText(factors_ ? factors_() : std::vector<Factor>{}, MakeFactor(QString(), *action_, N),
                                       since);
    }
    // The factors and their product as a LaTeX equation.
    QString CompositionLatex() const
    {
        if (!action_)
            return common::NothingComposedLatex();
        return common::CompositionLatex(factors_ ? factors_() : std::vector<Factor>{}, MakeFactor(QString(), *action_, N));
    }
    // What "Přehrát" replays: the factors of the last matrix, or none without a
    // figure before it (which is kept only while there is a figure).
    std::vector<Factor> ReplayFactors() const
    {
        if (!before_ || !factors_)
            return {};
        return factors_();
    }

private:
    // The steps of one bar's gesture so far.
    struct Gesture {
        std::uint64_t number = 0;
        int kind = 0;
        double total = 0.0;
        Matrix product;
    };

    static bool Empty(const Figure* figure) { return figure == nullptr || figure->GetVertexCount() == 0; }

    void Stepped(const Step& step, const Figure* figure, const Matrix& last, std::shared_ptr<const Figure> unmoved)
    {
        // A step of nothing (the bar released where it was last stepped, a bar set
        // back by "Smazat") or of no figure is no factor: what was composed stays.
        if (step.amount == (step.multiplies ? 1.0 : 0.0) || Empty(figure))
            return;
        if (gesture_ && step.gesture != 0 && step.gesture == gesture_->number && step.kind == gesture_->kind) {
            gesture_->total = step.multiplies ? gesture_->total * step.amount : gesture_->total + step.amount;
            gesture_->product = algebra_->product(gesture_->product, last);
        } else {
            gesture_ = Gesture{step.gesture, step.kind, step.amount, last};
            before_ = std::move(unmoved);
        }
        action_ = gesture_->product;
        factors_ = [make = step.factor, total = gesture_->total, product = gesture_->product] {
            Factor f = make(total);
            std::copy(product.cells.begin(), product.cells.end(), f.cells.begin());
            return std::vector<Factor>{std::move(f)};
        };
        applying_ = nullptr;
    }

    const Algebra* algebra_;
    FactorsMaker factors_;
    FactorsMaker applying_;
    std::optional<Step> step_;
    std::optional<Matrix> action_;
    std::optional<Gesture> gesture_;
    Matrix since_;
    std::shared_ptr<const Figure> before_;
};

} // namespace common
