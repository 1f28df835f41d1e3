// The evaluation categories of a wedge, their names and the tolerance sets,
// and two statistics of colour differences over the measured patches. The
// evaluation itself runs in the application library; the program uses these
// classes to name the categories. The category numbers are also the names
// of the sub data bases of the evaluation result record.
#ifndef KXEVALUATECOLORS_H
#define KXEVALUATECOLORS_H

#include "KxArray.h"
#include "KxColorDifference.h"
#include "KxDataBase.h"
#include "KxMathTools.h"
#include "KxMatrix.h"
#include "KxString.h"
#include "KxVector.h"

// The categories of an evaluation, by index.
enum eKxEvaluationCategory : int {
    kKxCategoryPaper = 0,
    kKxCategoryAverage = 1,
    kKxCategoryMaximum = 2,
    kKxCategoryPrimariesSolid = 3,
    kKxCategoryPrimariesSolidTone = 4,
    kKxCategoryPrimariesGradient = 5,
    kKxCategoryPrimariesGradientTone = 6,
    kKxCategorySecondaryColors = 7,
    kKxCategoryTertiaryColors = 8,
    kKxCategoryCompositeGrayAvg = 9,
    kKxCategoryCompositeGrayMax = 10,
    kKxCategoryKxScore = 11,
    kKxCategoryOrvoScore = 12,  // the total score
    kKxCategoryUnnamed = 13,
    kKxCategoryVerdict = 14,  // its score is the verdict code
    kKxCategoryCount = 15
};

class KxEvaluateMeasurementsBase {
public:
    KxEvaluateMeasurementsBase();
    // Not virtual: an object is never destroyed through a pointer to this class.
    ~KxEvaluateMeasurementsBase();

    // One column per patch in each matrix; the matrices share the storage.
    virtual void SetData(const KxMatrix& device, const KxMatrix& reference,
                         const KxMatrix& measured);
    // Adds the difference of reference and measured colour of each patch
    // whose device value has one of the property bits (every patch with
    // properties 0) and, with channel 0 or more, a value above 0 in that
    // channel. Returns the column of the largest difference (the first of
    // equal ones), 0 when nothing was compared.
    virtual int CmpColorProperties(KxStatistic& statistic, eKxColorDifference formula,
                                   long properties, int channel);
    // The same over the patches whose device value is the sample.
    virtual int CmpColorSample(KxStatistic& statistic, eKxColorDifference formula,
                               const KxVector& sample);

protected:
    KxMatrix mDeviceValues;
    KxMatrix mReferenceValues;
    KxMatrix mMeasuredValues;

private:
    template <class Compared>
    int CmpColors(KxStatistic& statistic, eKxColorDifference formula, Compared compared) const;
};

class KxEvaluateMeasurements : public KxEvaluateMeasurementsBase {
public:
    // Tolerance set 0.
    KxEvaluateMeasurements();
    ~KxEvaluateMeasurements();

    // Selects tolerance set 0 to 3; any other mode is stored but throws
    // ArgErr and leaves the tolerances as they were.
    void SetMode(int mode);
    void SetData(const KxMatrix& device, const KxMatrix& reference,
                 const KxMatrix& measured) override;
    // The category's name; empty outside 0..12.
    KxString GetName(int category) const;

    int GetMode() const { return mMode; }
    bool IsDirty() const { return mDirty; }
    // One tolerance per category; -1 where the set does not evaluate it.
    const KxVector& GetTolerances() const { return mTolerances; }

private:
    int mMode;
    KxDataBase mDataBase;
    KxVector mCategoryValues;
    KxVector mTolerances;
    KxArray<long> mIndices;
    bool mDirty;
};

#endif
